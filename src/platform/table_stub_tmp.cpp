/*
 * Gives a table its name; the constructor body does nothing more.
 */
#include "platform/table.h"
namespace talvo {
Table::Table(std::string name) : name_(std::move(name)) {}
}
