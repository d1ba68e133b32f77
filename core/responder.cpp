#include "core/responder.hpp"
