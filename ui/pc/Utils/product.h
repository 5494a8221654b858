#pragma once

// Fixed identity of this build.
namespace Product {
constexpr const char* kName = "Kestrov Connect";
constexpr const char* kVersion = "22.9.31.249";
constexpr const char* kDomain = "kestrov.invalid";
// The privacy-policy address of the brand ("AMPERSAND" for "&"); empty: none.
constexpr const char* kPrivacyPolicyUrl = "";
} // namespace Product
