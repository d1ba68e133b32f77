#include "files/problem_file.hpp"
