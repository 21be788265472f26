# Compiler options every zt target shares.
add_library(zt_warnings INTERFACE)
target_compile_options(zt_warnings INTERFACE -Wall -Wextra $<$<BOOL:${ZT_WERROR}>:-Werror>)
