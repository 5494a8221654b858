#pragma once

#include <QObject>
#include <QString>

namespace Models {

// One field of a contact card: its type, group, label and whether the user may edit it.
// QML uses only the enumerations.
class FieldData
{
    Q_GADGET
public:
    enum FieldGroup {
        NamesGroup = 0,
        CompanyGroup = 1,
        PhoneNumbersGroup = 2,
        StreetAddressGroup = 3,
        EAddressGroup = 4,
        ConferenceNumberGroup = 5,
        WebAddressGroup = 6,
    };
    Q_ENUM(FieldGroup)

    enum FieldType {
        UndefinedField = -1,
        DisplayNameField = 0,
        FirstNameField = 1,
        LastNameField = 2,
        WorkPhoneField = 3,
        ExtensionField = 4,
        MobilePhoneField = 5,
        PersonalPhoneField = 6,
        StreetField = 7,
        CityField = 8,
        PostalCodeField = 9,
        CountryField = 10,
        EmailField = 11,
        JidField = 12,
        ConferencePhoneField = 13,
        ConferenceIdField = 14,
        ConferencePinField = 15,
        WebUrlField = 16,
        TitleField = 17,
        DepartmentField = 18,
        HiraganaFirstNameField = 19,
        HiraganaLastNameField = 20,
        RegionField = 21,
        LocationField = 22,
        YahooIdField = 23,
        PagerField = 24,
        VhUserIdField = 25,
        GroupIdField = 26,
        PluvoEmail = 27,
        PluvoGuid = 28,
    };
    Q_ENUM(FieldType)

    FieldData() = default;
    FieldData(FieldType type, bool editable);

    QString getName() const { return m_Name; }
    bool isEditable() const { return m_Editable; }
    FieldType getType() const { return m_Type; }
    FieldGroup getGroup() const { return m_Group; }
    // Translates the label again (after a language change).
    void retranslate();

    // The fixed attributes of a type; an unknown type has no label, group 0, no keys and role 0.
    static QString label(FieldType type);
    static FieldGroup groupOf(FieldType type);
    // The configuration keys that make the field exist and editable; -1 where the type has none.
    static int showKey(FieldType type);
    static int editKey(FieldType type);
    // The core contact property key of the field, 0 when it has none.
    static int propertyRole(FieldType type);

private:
    QString m_Name;
    bool m_Editable = false;
    FieldType m_Type = UndefinedField;
    FieldGroup m_Group = NamesGroup;
};

} // namespace Models
