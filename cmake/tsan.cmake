# ThreadSanitizer for the whole tree, for the tests labelled "threads" (the serial reader
# thread and whatever talks to it). A data race aborts the test that raced.
set(KT_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
add_compile_options(${KT_TSAN_FLAGS})
add_link_options(${KT_TSAN_FLAGS})
