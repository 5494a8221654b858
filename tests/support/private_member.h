#pragma once

// Reaches a private member of a class under test without changing the class: an explicit
// instantiation may name private members. Declare a tag with the member's type and a friend
// getter in this namespace, then instantiate:
//   namespace TestSupport {
//   struct FillTag { using type = void (Foo::*)(int); friend type privateMember(FillTag); };
//   template struct PrivateMember<FillTag, &Foo::fill>;
//   }
//   (foo.*privateMember(TestSupport::FillTag()))(1);

namespace TestSupport {

template <typename Tag, typename Tag::type Member>
struct PrivateMember
{
    friend typename Tag::type privateMember(Tag) { return Member; }
};

} // namespace TestSupport
