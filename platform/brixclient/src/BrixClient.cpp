#include <BrixClient/BrixClient.h>
