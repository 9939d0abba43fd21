#pragma once
// Control names of the window automation: a kind word and an identifier
// ("Edit501", "Text704", "13112") or a kind word, "#" and a path of 1-based
// child positions ("Edit#1;2;1;3;13").
#include <string>

enum class ControlKind { Text, List, Check, Button, Combo };

struct ControlName {
    bool valid = false;  // false: empty, or neither a digit nor a path
    std::string kindWord;
    ControlKind kind = ControlKind::Text;
    bool byPath = false;
    int id = 0;        // by identifier
    std::string path;  // by path, the text after "#"
};

ControlName ParseControlName(const std::string& name);
