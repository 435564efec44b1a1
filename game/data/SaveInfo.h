#pragma once
#include <tuple>

#include "game/data/BaseSaveInfo.h"
#include "game/data/RecordFieldList.h"

// A record class T with its field list: derives from BaseSaveInfo and gets JSON and Fill from it
// (defined in game/data/RecordFields.h, instantiated in the record's .cpp).
template <class T>
class SaveInfo : public BaseSaveInfo {
  public:
    eng::Json ToJson() const override;

  protected:
    void FillFields(const eng::Json& stored) override;
};
