#pragma once

#include <utility>

// Runs body with value pushed on stack; the value comes off again however
// body ends, an exception included.
template <class Stack, class Value, class Body>
void withPushed(Stack &stack, Value value, Body body)
{
    stack.push_back(std::move(value));
    struct Pop {
        Stack &stack;
        ~Pop() { stack.pop_back(); }
    } pop{stack};
    body();
}
