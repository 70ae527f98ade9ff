<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>platform</name>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>именованный канал (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>символьное устройство</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>блочное устройство</translation>
    </message>
    <message>
        <source>something that cannot be examined</source>
        <translation>то, что не удаётся проверить</translation>
    </message>
    <message>
        <source>%1 (a link to %2)</source>
        <translation>%1 (ссылка на %2)</translation>
    </message>
    <message>
        <source>%1 is %2, not a regular file; it is left as it is</source>
        <translation>%1 — %2, а не обычный файл; он оставлен как есть</translation>
    </message>
</context>
</TS>
