<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>vendril_journal</name>
    <message>
        <source>done</source>
        <translation>Выполнено</translation>
    </message>
    <message>
        <source>port not opened</source>
        <translation>Порт не открыт</translation>
    </message>
    <message>
        <source>port busy</source>
        <translation>Порт занят</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>Не отправлено</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>Нет ответа</translation>
    </message>
    <message>
        <source>short reply</source>
        <translation>Неполный ответ</translation>
    </message>
    <message>
        <source>device gone</source>
        <translation>Устройство отключено</translation>
    </message>
    <message>
        <source>the meter holds something else</source>
        <translation>Счётчик хранит другое</translation>
    </message>
    <message>
        <source>cannot be verified</source>
        <translation>Проверить нельзя</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>Запрещено</translation>
    </message>
    <message>
        <source>bad input</source>
        <translation>Неверные данные</translation>
    </message>
    <message>
        <source>begun, never completed</source>
        <translation>Начато, не завершено</translation>
    </message>
    <message>
        <source>journal unavailable</source>
        <translation>Журнал недоступен</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>Пропущено</translation>
    </message>
    <message>
        <source>reading of the current data</source>
        <translation>Чтение текущих данных</translation>
    </message>
    <message>
        <source>reading of the clock</source>
        <translation>Чтение часов</translation>
    </message>
    <message>
        <source>setting of the clock</source>
        <translation>Установка часов</translation>
    </message>
    <message>
        <source>switching of the summer-time changeover</source>
        <translation>Переход на летнее время</translation>
    </message>
    <message>
        <source>clearing</source>
        <translation>Обнуление</translation>
    </message>
    <message>
        <source>writing of the tariff schedule</source>
        <translation>Запись тарифов</translation>
    </message>
    <message>
        <source>search for the line speed</source>
        <translation>Поиск скорости связи</translation>
    </message>
</context>
</TS>
