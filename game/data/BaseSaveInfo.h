#pragma once
// Base of every persisted record. Constructing a record sets nothing; defaults come only from
// InitDefault(), and Fill rebuilds a record from its defaults plus the stored fields.
#include "engine/core/JsonFwd.h"

class BaseSaveInfo {
  public:
    virtual ~BaseSaveInfo() = default;

    // Sets the record's defaults. The base version throws "BaseSaveInfo.InitDefault Not impl!".
    virtual void InitDefault();

    // InitDefault(), then every stored field over it:
    //  - an absent (null or missing) stored value keeps the default;
    //  - a list: an empty stored list keeps the default; a list of records is filled position by
    //    position (Fill on the default's element, or on a new element appended); other lists are
    //    taken as stored;
    //  - a nested record is filled the same way (defaults first);
    //  - anything else (numbers, flags, strings, vectors, plain records, fields whose default is
    //    absent) takes the stored value, even an empty list.
    // Throws when the stored document does not fit the record (a field of the wrong kind).
    void Fill(const eng::Json& stored);

    // Every public field by its name (absent values as null).
    virtual eng::Json ToJson() const = 0;

  protected:
    BaseSaveInfo() = default;
    BaseSaveInfo(const BaseSaveInfo&) = default;
    BaseSaveInfo& operator=(const BaseSaveInfo&) = default;
    BaseSaveInfo(BaseSaveInfo&&) = default;
    BaseSaveInfo& operator=(BaseSaveInfo&&) = default;

    // Applies the stored fields (the record's defaults are already set).
    virtual void FillFields(const eng::Json& stored) = 0;
};
