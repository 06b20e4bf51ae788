# AddressSanitizer + UndefinedBehaviorSanitizer for the whole tree; any report aborts the run,
# so a memory fault fails the test that caused it.
set(KT_SAN_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${KT_SAN_FLAGS})
add_link_options(${KT_SAN_FLAGS})
