#pragma once

// Screen-share client library; its classes live in this namespace.
namespace BrixClient {
} // namespace BrixClient
