-- The screenshots sellers upload with "trade_goods_add" and "trade_goods_edit": the picture
-- of trade_goods_pics row pid, served by the web host at "/upload/trade/<pid>.jpg".
CREATE TABLE trade_upload_pics (
    pid INTEGER PRIMARY KEY,
    content_type TEXT NOT NULL,
    bytes BLOB NOT NULL
);
