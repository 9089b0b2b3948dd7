# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P embed.cmake
# Writes a C++ source that holds the bytes of INPUT as SYMBOL and its length as SYMBOL_size.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
    "// Generated from ${INPUT}.\n"
    "#include <cstddef>\n\n"
    "extern \"C\" const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
    "extern \"C\" const size_t ${SYMBOL}_size = ${size};\n")
