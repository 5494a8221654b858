/*
 * Holds one constant table that gives a card field type its label, group, configuration keys and
 * contact property role, and answers the static lookups of FieldData from it. Every lookup goes
 * through the same search, which yields null for a type with no row, and the caller turns that
 * null into its own neutral default. The constructor runs the label and group lookups once and
 * keeps the results, so the getters do not search again. Only the label depends on the language,
 * which is why only the name is ever refreshed afterwards.
 */
#include "Models/field_data.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Properties.h>

#include <QCoreApplication>

namespace Models {

namespace {

using CardConfigKey = Zelq::Configuration::Key;
using CardProperty = Zelq::Contacts::Properties;

// One row of the table. Rows are filled by position, so the member order must match the
// initialisers below. The two keys and the role are all plain ints, so the compiler would not
// notice if they were swapped.
struct CardFieldAttributes
{
    // The search key. The lookup stops at the first match, so a second row with the same type
    // would never be reached.
    FieldData::FieldType type;
    // Untranslated source text. The table is built before a translator can be installed, so it
    // must not hold a translated string.
    const char* label;
    FieldData::FieldGroup group;
    // This and the next member are key identifiers, not settings: a caller still has to read the
    // configuration with them.
    int showKey;
    int editKey;
    // Taken from the contact properties for the rows of PhoneNumbersGroup and 0 for the others.
    // Note that "none" is 0 here but -1 for the keys.
    int propertyRole;
};

// The header promises this -1 to callers, so the value cannot change here alone.
constexpr int kNoCardKey = -1;

// Labels are translated in the QObject context whenever they are read.
const CardFieldAttributes kCardFields[] = {
    {FieldData::DisplayNameField, QT_TRANSLATE_NOOP("QObject", "Display Name"), FieldData::NamesGroup,
     CardConfigKey::KCardShowDisplayName, CardConfigKey::KCardEditDisplayName, 0},
    {FieldData::FirstNameField, QT_TRANSLATE_NOOP("QObject", "First Name"), FieldData::NamesGroup,
     CardConfigKey::KCardShowFirstName, CardConfigKey::KCardEditFirstName, 0},
    {FieldData::LastNameField, QT_TRANSLATE_NOOP("QObject", "Last Name"), FieldData::NamesGroup,
     CardConfigKey::KCardShowLastName, CardConfigKey::KCardEditLastName, 0},
    {FieldData::WorkPhoneField, QT_TRANSLATE_NOOP("QObject", "Work Phone"), FieldData::PhoneNumbersGroup,
     CardConfigKey::KCardShowWorkPhone, CardConfigKey::KCardEditWorkPhone, CardProperty::WorkPhone},
    {FieldData::ExtensionField, QT_TRANSLATE_NOOP("QObject", "Work Extension"), FieldData::PhoneNumbersGroup,
     CardConfigKey::KCardShowExtension, CardConfigKey::KCardEditExtension, CardProperty::Extension},
    {FieldData::MobilePhoneField, QT_TRANSLATE_NOOP("QObject", "Mobile Phone"), FieldData::PhoneNumbersGroup,
     CardConfigKey::KCardShowMobilePhone, CardConfigKey::KCardEditMobilePhone, CardProperty::MobilePhone},
    {FieldData::PersonalPhoneField, QT_TRANSLATE_NOOP("QObject", "Personal Phone"), FieldData::PhoneNumbersGroup,
     CardConfigKey::KCardShowPersonalPhone, CardConfigKey::KCardEditPersonalPhone, CardProperty::HomePhone},
    {FieldData::StreetField, QT_TRANSLATE_NOOP("QObject", "Street Address"), FieldData::StreetAddressGroup,
     CardConfigKey::KCardShowStreet, CardConfigKey::KCardEditStreet, 0},
    {FieldData::CityField, QT_TRANSLATE_NOOP("QObject", "City"), FieldData::StreetAddressGroup, CardConfigKey::KCardShowCity,
     CardConfigKey::KCardEditCity, 0},
    {FieldData::PostalCodeField, QT_TRANSLATE_NOOP("QObject", "Postal Code"), FieldData::StreetAddressGroup,
     CardConfigKey::KCardShowPostalCode, CardConfigKey::KCardEditPostalCode, 0},
    {FieldData::CountryField, QT_TRANSLATE_NOOP("QObject", "Country"), FieldData::StreetAddressGroup,
     CardConfigKey::KCardShowCountry, CardConfigKey::KCardEditCountry, 0},
    {FieldData::EmailField, QT_TRANSLATE_NOOP("QObject", "Email Address"), FieldData::EAddressGroup,
     CardConfigKey::KCardShowEmail, CardConfigKey::KCardEditEmail, 0},
    {FieldData::JidField, QT_TRANSLATE_NOOP("QObject", "IM Address"), FieldData::EAddressGroup, CardConfigKey::KCardShowJid,
     CardConfigKey::KCardEditJid, 0},
    {FieldData::ConferencePhoneField, QT_TRANSLATE_NOOP("QObject", "Dial-in Number"),
     FieldData::ConferenceNumberGroup, CardConfigKey::KCardShowConferencePhone, CardConfigKey::KCardEditConferencePhone, 0},
    {FieldData::ConferenceIdField, QT_TRANSLATE_NOOP("QObject", "Conference ID"), FieldData::ConferenceNumberGroup,
     CardConfigKey::KCardShowConferenceId, CardConfigKey::KCardEditConferenceId, 0},
    {FieldData::ConferencePinField, QT_TRANSLATE_NOOP("QObject", "Security PIN"), FieldData::ConferenceNumberGroup,
     CardConfigKey::KCardShowConferencePin, CardConfigKey::KCardEditConferencePin, 0},
    {FieldData::WebUrlField, QT_TRANSLATE_NOOP("QObject", "Web Address"), FieldData::WebAddressGroup,
     CardConfigKey::KCardShowWebUrl, CardConfigKey::KCardEditWebUrl, 0},
    {FieldData::TitleField, QT_TRANSLATE_NOOP("QObject", "Title"), FieldData::CompanyGroup, CardConfigKey::KCardShowTitle,
     CardConfigKey::KCardEditTitle, 0},
    {FieldData::DepartmentField, QT_TRANSLATE_NOOP("QObject", "Department"), FieldData::CompanyGroup,
     CardConfigKey::KCardShowDepartment, CardConfigKey::KCardEditDepartment, 0},
    {FieldData::HiraganaFirstNameField, QT_TRANSLATE_NOOP("QObject", "First Name (Furigana)"),
     FieldData::NamesGroup, CardConfigKey::KCardShowHiraganaFirstName, CardConfigKey::KCardEditHiraganaFirstName, 0},
    {FieldData::HiraganaLastNameField, QT_TRANSLATE_NOOP("QObject", "Last Name (Furigana)"), FieldData::NamesGroup,
     CardConfigKey::KCardShowHiraganaLastName, CardConfigKey::KCardEditHiraganaLastName, 0},
    {FieldData::RegionField, QT_TRANSLATE_NOOP("QObject", "State"), FieldData::StreetAddressGroup,
     CardConfigKey::KCardShowRegion, CardConfigKey::KCardEditRegion, 0},
    {FieldData::LocationField, QT_TRANSLATE_NOOP("QObject", "Location"), FieldData::CompanyGroup,
     CardConfigKey::KCardShowLocation, CardConfigKey::KCardEditLocation, 0},
    {FieldData::YahooIdField, QT_TRANSLATE_NOOP("QObject", "Yahoo ID"), FieldData::EAddressGroup,
     CardConfigKey::KCardShowYahooId, CardConfigKey::KCardEditYahooId, 0},
    {FieldData::PagerField, QT_TRANSLATE_NOOP("QObject", "Pager"), FieldData::PhoneNumbersGroup,
     CardConfigKey::KCardShowPager, CardConfigKey::KCardEditPager, CardProperty::Pager},
    // Exists with its show key alone and is never editable.
    {FieldData::VhUserIdField, QT_TRANSLATE_NOOP("QObject", "Varnholt ID"), FieldData::WebAddressGroup,
     CardConfigKey::KCardShowVhUserId, kNoCardKey, 0},
    {FieldData::GroupIdField, QT_TRANSLATE_NOOP("QObject", "Group"), FieldData::CompanyGroup, CardConfigKey::KCardShowGroupId,
     CardConfigKey::KCardEditGroupId, 0},
    // The run mode and the contact decide these two, not configuration keys.
    {FieldData::PluvoEmail, QT_TRANSLATE_NOOP("QObject", "Pluvo Email Address"), FieldData::WebAddressGroup, kNoCardKey,
     kNoCardKey, 0},
    {FieldData::PluvoGuid, QT_TRANSLATE_NOOP("QObject", "Pluvo Uid "), FieldData::WebAddressGroup, kNoCardKey, kNoCardKey,
     0},
};

// Compares types from the top, so the order of the rows has no meaning and need not follow the
// enumeration. The pointer refers to the constant table and stays valid while the program runs.
const CardFieldAttributes* cardFieldAttributesOf(FieldData::FieldType type)
{
    // Must be a reference: with a copy, the returned address would point to a dead local.
    for (const CardFieldAttributes& attributes : kCardFields) {
        if (attributes.type == type)
            return &attributes;
    }
    // UndefinedField has no row and ends here.
    return nullptr;
}

} // namespace

// Name and group follow from the type, but the editable flag is stored as the caller gives it and
// is not compared with the type's edit key. The name is in the language active at this moment.
FieldData::FieldData(FieldType type, bool editable)
    : m_Name(label(type)), m_Editable(editable), m_Type(type), m_Group(groupOf(type))
{
}

// Works from the stored type, so a default-constructed object keeps its empty name. No signal is
// sent; whoever holds the object has to tell its views.
void FieldData::retranslate() { m_Name = label(m_Type); }

QString FieldData::label(FieldType type)
{
    const CardFieldAttributes* attributes = cardFieldAttributesOf(type);
    // The context must equal the one in the table's QT_TRANSLATE_NOOP entries, otherwise no
    // translation is found and the English text comes back.
    return attributes ? QCoreApplication::translate("QObject", attributes->label) : QString();
}

FieldData::FieldGroup FieldData::groupOf(FieldType type)
{
    const CardFieldAttributes* attributes = cardFieldAttributesOf(type);
    // NamesGroup is also a real group, so this result alone does not tell an unknown type from a
    // name field.
    return attributes ? attributes->group : NamesGroup;
}

int FieldData::showKey(FieldType type)
{
    const CardFieldAttributes* attributes = cardFieldAttributesOf(type);
    // -1 has two causes: a type without a row, or a row without a key, such as PluvoEmail. Test
    // for it before using the result as a key.
    return attributes ? attributes->showKey : kNoCardKey;
}

int FieldData::editKey(FieldType type)
{
    const CardFieldAttributes* attributes = cardFieldAttributesOf(type);
    // VhUserIdField has a show key but gives -1 here, so one key says nothing about the other.
    return attributes ? attributes->editKey : kNoCardKey;
}

int FieldData::propertyRole(FieldType type)
{
    const CardFieldAttributes* attributes = cardFieldAttributesOf(type);
    // WorkPhoneField gives CardProperty::WorkPhone, while ConferencePhoneField gives 0 although it
    // holds a number too.
    return attributes ? attributes->propertyRole : 0;
}

} // namespace Models
