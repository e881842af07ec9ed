/*
 * Turns task rows into the JSON text of a list reply, keeping the order of the query. Numbers pass
 * through one helper that tolerates empty columns.
 */
#include "sandbox/actions/TaskRows.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

std::int64_t TaskRows::number(const Database::Row& row, const char* column)
{
    const std::string text = Database::text(row, column);
    // std::stoll throws on empty text, hence the test before it.
    return text.empty() ? 0 : std::stoll(text);
}

std::string TaskRows::list(const std::vector<Database::Row>& rows)
{
    using Json = nlohmann::ordered_json;
    // Starting from an array makes an empty result dump as [] and not as null.
    Json list = Json::array();
    for (const auto& row : rows) {
        Json task;
        task["tid"] = number(row, "tid");
        task["task_name"] = Database::text(row, "task_name");
        task["description"] = Database::text(row, "description");
        task["task_icon"] = Database::text(row, "task_icon");
        // Only this column is looked for, so a query that selects finished_count must select
        // task_count as well.
        if (row.count("finished_count") != 0) {
            task["finished_count"] = number(row, "finished_count");
            task["task_count"] = number(row, "task_count");
        }
        task["task_status"] = number(row, "status");
        task["task_type"] = number(row, "task_type");
        task["reward_integral"] = number(row, "reward_integral");
        list.push_back(std::move(task));
    }
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}
