#pragma once

// Forward declarations of the local database.
class DBHelper;
class DBResultSet;
class DBRow;
class SqliteDatabase;
