#pragma once
#include "picture.h"

// The sample scene; people and light may be null while those sheets are missing.
picture makepreview(const picture& tiles, const picture* people, const picture* light, const picture* small);
