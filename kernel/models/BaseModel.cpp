/*
 * Turns JSON values into typed members for the property walk in the header. dictionaryOf first
 * settles on one object, then assign copies or take moves each value; an unsuitable kind leaves a
 * text or number member unchanged.
 */
#include "kernel/models/BaseModel.h"

#include <utility>

std::shared_ptr<BaseModel> BaseModel::modelWithDict(const Fnd::Json&)
{
    return std::make_shared<BaseModel>();
}

// The result refers to value, to parsed or to a shared Missing, so the caller keeps both arguments
// alive while using it. Text such as "[1]" gives Missing, though parsed then holds the array.
const Fnd::Json& BaseModel::dictionaryOf(const Fnd::Json& value, Fnd::Json& parsed)
{
    if (value.isObject())
        return value;
    if (value.isText()) {
        parsed = Fnd::Json::parse(value.text());
        if (parsed.isObject())
            return parsed;
    }
    return Fnd::Json::missingValue();
}

void BaseModel::assign(Fnd::Str& target, const Fnd::Json& value)
{
    if (value.isText())
        target = Fnd::Str(value.text());
    else if (value.isNumber())
        target = Fnd::Str(value.description());
}

void BaseModel::assign(std::int32_t& target, const Fnd::Json& value)
{
    if (value.isNumber() || value.isText())
        target = value.intValue();
}

void BaseModel::assign(std::int64_t& target, const Fnd::Json& value)
{
    if (value.isNumber() || value.isText())
        target = value.int64Value();
}

void BaseModel::assign(double& target, const Fnd::Json& value)
{
    if (value.isNumber() || value.isText())
        target = value.doubleValue();
}

void BaseModel::assign(Fnd::Json& target, const Fnd::Json& value)
{
    target = value;
}

void BaseModel::take(Fnd::Str& target, Fnd::Json& value)
{
    // Only real text can be moved out; a number has to be printed first, which assign does.
    if (value.isText())
        target = Fnd::Str(value.takeText());
    else
        assign(target, value);
}

void BaseModel::take(Fnd::Json& target, Fnd::Json& value)
{
    target = std::move(value);
}
