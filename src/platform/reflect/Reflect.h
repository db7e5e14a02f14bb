#pragma once
// What a source file needs to register its types (TAVREL_REGISTER) and describe their values.
#include "platform/reflect/EventListValue.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Values.h"
