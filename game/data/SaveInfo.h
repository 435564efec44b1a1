#pragma once
#include "game/data/RecordFields.h"

// A record class T with its field list: derives from BaseSaveInfo and gets JSON and Fill from it.
template <class T>
class SaveInfo : public BaseSaveInfo {
  public:
    eng::Json ToJson() const override { return SaveFields::FieldsToJson(static_cast<const T&>(*this)); }

  protected:
    void FillFields(const eng::Json& stored) override {
        SaveFields::FillFields(static_cast<T&>(*this), stored);
    }
};
