/*
 * Joins the items into one log line; an empty list logs an empty line.
 */
#include "framework/extensions/Helper.h"

void Helper::Log(std::initializer_list<Item> message) {
    std::string line;
    for (const Item& item : message) {
        line += item.Text();
        line += '\t';
    }
    engine::Log::Info(line);
}
