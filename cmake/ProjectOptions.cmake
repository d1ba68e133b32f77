# Compile options for the project's own targets: warnings as errors, and
# narrow literals as CP932 bytes (the program compares and cuts its texts by
# bytes, so "正解済み" in the source is the 8 bytes 90 B3 89 F0 8D CF 82 DD).
#
# -Wno-restrict: GCC 12 at -O3 reports std::string concatenation inside
# libstdc++ as an overlapping memcpy (GCC bug 105329), a false positive that
# would stop every Release build.
function(kuvela_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-restrict -Werror
    -finput-charset=UTF-8 -fexec-charset=CP932)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

if(KUVELA_SANITIZE)
  add_compile_options(-fsanitize=${KUVELA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KUVELA_SANITIZE})
endif()
