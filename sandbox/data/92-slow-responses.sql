-- The client's slow-response reports ("monitor_slow_response"), newest kept: uid 0 without a
-- live session, api_name the slow request's text as sent (cut), response_time in ms.
CREATE TABLE slow_responses (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    api_name TEXT NOT NULL,
    response_time INTEGER NOT NULL,
    logged INTEGER NOT NULL
);
