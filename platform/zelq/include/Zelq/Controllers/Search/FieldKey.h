#pragma once

namespace Zelq {
namespace Controllers {
namespace Search {

// The generic fields of a search result. The numbers are fixed: directory answers carry
// their fields keyed by them. Only the ones the simulated directory fills have names.
enum FieldKey {
    Field0 = 0,
    Field1,
    Field2,
    Field3,
    Field4,
    Field5,
    Field6,
    Field7,
    Field8,
    Field9,
    Field10,
    Field11,
    Field12,
    Field13,
    Field14,
    Field15,
    Field16,
    Field17,
    Field18,
    Field19,
    Field20,
    Field21,
    Field22,
    Field23,
    Field24,

    MobilePhoneField = Field0,
    HomePhoneField = Field1,
    PagerField = Field3,
    ExtensionField = Field14,
};

constexpr int FieldKeyCount = 25;

} // namespace Search
} // namespace Controllers
} // namespace Zelq
