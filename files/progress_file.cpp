#include "files/progress_file.hpp"
