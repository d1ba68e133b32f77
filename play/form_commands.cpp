#include "play/form.hpp"
