#pragma once
// Applies one of + - * / % written as a character, for tables of arithmetic cases.

template <typename T>
T ApplyOperator(const T& a, char op, const T& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            return a / b;
        default:
            return a % b;
    }
}
