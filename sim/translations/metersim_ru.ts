<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>metersim</name>
    <message>
        <source>usage: metersim [options]
A simulated meter on a pseudo-terminal. Prints the link and the terminal,
then runs until interrupted.
  --com N[-M]        link it as serial port COMn for Vendril; a range such as
                     1-8 runs a meter on each port, with --state FILE each
                     in FILE.comN (FILE.comN.txt for FILE.txt)
  --link PATH        link it at PATH
  --speed BAUD       the meter&apos;s line speed (default 600)
  --state FILE       load the meter&apos;s state from FILE, save changes to it
  --demo             start from the demo state (the default)
faults:
</source>
        <translation>использование: metersim [параметры]
Имитатор счётчика на псевдотерминале. Выводит ссылку и терминал и работает,
пока его не прервут.
  --com N[-M]        сделать его последовательным портом COMn для Vendril;
                     диапазон вроде 1-8 запускает счётчик на каждом порту,
                     с --state FILE у каждого свой FILE.comN (FILE.comN.txt
                     для FILE.txt)
  --link PATH        создать ссылку на него по пути PATH
  --speed BAUD       скорость линии счётчика (по умолчанию 600)
  --state FILE       взять состояние счётчика из FILE и сохранять в него
                     изменения
  --demo             начать с демонстрационного состояния (по умолчанию)
неисправности:
</translation>
    </message>
    <message>
        <source>  --help             show this text
  --version          show the program&apos;s version

Exit status:
  0  stopped by SIGINT or SIGTERM: the link it made is removed, the state saved
  1  a wrong option or value, or a state FILE that is no regular file (a
     device such as /dev/null, a pipe, a socket or a folder): left as it is
  2  the terminal or its link could not be made; an existing link is replaced
     only when it points at a terminal of /dev/pts/ that no running
     simulator holds, and any other one is left as it is
</source>
        <translation>  --help             показать этот текст
  --version          показать версию программы

Код завершения:
  0  остановлен сигналом SIGINT или SIGTERM: созданная им ссылка удалена,
     состояние сохранено
  1  неверный параметр или значение, или FILE состояния — не обычный файл
     (устройство вроде /dev/null, канал, сокет или папка): он не тронут
  2  не удалось создать терминал или ссылку на него; существующая ссылка
     заменяется, только если она указывает на терминал в /dev/pts/, который
     не занят ни одним работающим имитатором, а любая другая остаётся как есть
</translation>
    </message>
    <message>
        <source>--com needs a port number 1..256, or a range such as 1-8</source>
        <translation>--com ожидает номер порта 1..256 или диапазон вроде 1-8</translation>
    </message>
    <message>
        <source>--link needs a path</source>
        <translation>--link ожидает путь</translation>
    </message>
    <message>
        <source>--speed needs one of 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200</source>
        <translation>--speed ожидает одно из значений 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200</translation>
    </message>
    <message>
        <source>--state needs a file name</source>
        <translation>--state ожидает имя файла</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>--com and --link name the same link; give one of them</source>
        <translation>--com и --link задают одну и ту же ссылку; укажите только один из них</translation>
    </message>
    <message>
        <source>never answer</source>
        <translation>никогда не отвечать</translation>
    </message>
    <message>
        <source>send only the first N bytes of each reply</source>
        <translation>посылать только первые N байт каждого ответа</translation>
    </message>
    <message>
        <source>--short needs a byte count</source>
        <translation>--short ожидает число байт</translation>
    </message>
    <message>
        <source>send replies in pieces of N bytes ...</source>
        <translation>посылать ответы частями по N байт ...</translation>
    </message>
    <message>
        <source>--pieces needs a byte count of at least 1</source>
        <translation>--pieces ожидает число байт не меньше 1</translation>
    </message>
    <message>
        <source>... with a pause of MS milliseconds after each</source>
        <translation>... с паузой MS миллисекунд после каждой</translation>
    </message>
    <message>
        <source>--piece-gap needs milliseconds</source>
        <translation>--piece-gap ожидает миллисекунды</translation>
    </message>
    <message>
        <source>send these bytes after each reply (e.g. 55aa)</source>
        <translation>посылать эти байты после каждого ответа (например, 55aa)</translation>
    </message>
    <message>
        <source>--extra needs hex bytes, e.g. 55aa</source>
        <translation>--extra ожидает байты в шестнадцатеричном виде, например 55aa</translation>
    </message>
    <message>
        <source>send the clock reply&apos;s 8th byte MS milliseconds late</source>
        <translation>посылать 8-й байт ответа с часами
с опозданием на MS миллисекунд</translation>
    </message>
    <message>
        <source>--late-eighth needs milliseconds</source>
        <translation>--late-eighth ожидает миллисекунды</translation>
    </message>
    <message>
        <source>send the clock reply without its 8th byte</source>
        <translation>посылать ответ с часами без 8-го байта</translation>
    </message>
    <message>
        <source>take the commands that change the meter but keep the
state as it was (clock, schedule, registers)</source>
        <translation>принимать команды, изменяющие счётчик, но оставлять
его состояние прежним (часы, расписание, регистры)</translation>
    </message>
    <message>
        <source>go away N bytes into a reply, as an adapter pulled out:
the terminal closes and the link is removed</source>
        <translation>пропасть через N байт ответа, как выдернутый адаптер:
терминал закрывается, ссылка удаляется</translation>
    </message>
    <message>
        <source>--vanish-after needs a byte count</source>
        <translation>--vanish-after ожидает число байт</translation>
    </message>
    <message>
        <source>cannot open a pseudo-terminal</source>
        <translation>не удаётся открыть псевдотерминал</translation>
    </message>
    <message>
        <source>cannot unlock the pseudo-terminal</source>
        <translation>не удаётся разблокировать псевдотерминал</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>не удаётся открыть %1</translation>
    </message>
    <message>
        <source>cannot lock %1</source>
        <translation>не удаётся заблокировать %1</translation>
    </message>
    <message>
        <source>cannot read the settings of %1</source>
        <translation>не удаётся прочитать настройки %1</translation>
    </message>
    <message>
        <source>cannot set raw mode on %1</source>
        <translation>не удаётся перевести %1 в необработанный режим</translation>
    </message>
    <message>
        <source>cannot set packet mode on the pseudo-terminal</source>
        <translation>не удаётся включить пакетный режим псевдотерминала</translation>
    </message>
    <message>
        <source>cannot make the pseudo-terminal non-blocking</source>
        <translation>не удаётся сделать псевдотерминал неблокирующим</translation>
    </message>
    <message>
        <source>%1 exists and is not a link; left as it is</source>
        <translation>%1 существует и не является ссылкой; оставлен как есть</translation>
    </message>
    <message>
        <source>%1 links to %2, which is not a simulator&apos;s terminal; left as it is</source>
        <translation>%1 указывает на %2, а это не терминал имитатора; оставлена как есть</translation>
    </message>
    <message>
        <source>%1 links to %2, the terminal of a running simulator; left as it is</source>
        <translation>%1 указывает на %2, терминал работающего имитатора; оставлена как есть</translation>
    </message>
    <message>
        <source>%1 links to %2, which may be a running simulator&apos;s terminal; left as it is</source>
        <translation>%1 указывает на %2, возможно, терминал работающего имитатора; оставлена как есть</translation>
    </message>
    <message>
        <source>cannot create the link %1</source>
        <translation>не удаётся создать ссылку %1</translation>
    </message>
    <message>
        <source>waiting for the line failed: %1</source>
        <translation>ожидание линии не удалось: %1</translation>
    </message>
    <message>
        <source>the simulator was already started</source>
        <translation>имитатор уже запущен</translation>
    </message>
    <message>
        <source>unsupported line speed %1</source>
        <translation>неподдерживаемая скорость линии %1</translation>
    </message>
    <message>
        <source>%1; kept as %2, using the demo state instead</source>
        <translation>%1; файл сохранён как %2, вместо него взято демонстрационное состояние</translation>
    </message>
    <message>
        <source>%1; %2, so the demo state is used and not saved</source>
        <translation>%1; %2, поэтому взято демонстрационное состояние, и оно не сохраняется</translation>
    </message>
    <message>
        <source>cannot create an event descriptor: %1</source>
        <translation>не удаётся создать дескриптор событий: %1</translation>
    </message>
    <message>
        <source>line %1 has no &apos;=&apos;</source>
        <translation>в строке %1 нет &apos;=&apos;</translation>
    </message>
    <message>
        <source>field &apos;%1&apos; is missing or not %2 hex bytes</source>
        <translation>поле &apos;%1&apos; отсутствует или не содержит %2 шестнадцатеричных байт</translation>
    </message>
    <message>
        <source>field &apos;summer_time&apos; is missing or not 0 or 1</source>
        <translation>поле &apos;summer_time&apos; отсутствует или не равно 0 или 1</translation>
    </message>
    <message>
        <source>field &apos;clock&apos; is not a valid date and time</source>
        <translation>поле &apos;clock&apos; не содержит верных даты и времени</translation>
    </message>
    <message>
        <source>field &apos;clock_set_at_ms&apos; is missing</source>
        <translation>поле &apos;clock_set_at_ms&apos; отсутствует</translation>
    </message>
    <message>
        <source>field &apos;clock_set_at_ms&apos; is not a number</source>
        <translation>поле &apos;clock_set_at_ms&apos; не является числом</translation>
    </message>
    <message>
        <source>field &apos;clock_set_at_ms&apos; is outside %1..%2 (the years 1970 to 2200)</source>
        <translation>поле &apos;clock_set_at_ms&apos; вне пределов %1..%2 (годы с 1970 по 2200)</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>не удаётся прочитать %1</translation>
    </message>
    <message>
        <source>%1: not a regular state file of at most %2 bytes</source>
        <translation>%1: не обычный файл состояния размером не более %2 байт</translation>
    </message>
    <message>
        <source>cannot rename %1</source>
        <translation>не удаётся переименовать %1</translation>
    </message>
    <message>
        <source>cannot rename %1: %2 earlier rejected copies are in the way</source>
        <translation>не удаётся переименовать %1: мешают %2 ранее отвергнутых копий</translation>
    </message>
    <message>
        <source>cannot create a temporary file for %1</source>
        <translation>не удаётся создать временный файл для %1</translation>
    </message>
    <message>
        <source>cannot replace %1</source>
        <translation>не удаётся заменить %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>не удаётся записать %1</translation>
    </message>
</context>
</TS>
