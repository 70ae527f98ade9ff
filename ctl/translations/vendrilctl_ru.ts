<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>vendrilctl</name>
    <message>
        <source>the year must lie within 2002..2099</source>
        <translation>год должен быть в пределах 2002..2099</translation>
    </message>
    <message>
        <source>the month must lie within 01..12</source>
        <translation>месяц должен быть в пределах 01..12</translation>
    </message>
    <message>
        <source>that month has no such day</source>
        <translation>в этом месяце нет такого дня</translation>
    </message>
    <message>
        <source>the hour must lie within 00..23</source>
        <translation>час должен быть в пределах 00..23</translation>
    </message>
    <message>
        <source>the minutes must lie within 00..59</source>
        <translation>минуты должны быть в пределах 00..59</translation>
    </message>
    <message>
        <source>the seconds must lie within 00..59</source>
        <translation>секунды должны быть в пределах 00..59</translation>
    </message>
    <message>
        <source>«%1»: the date and time must read YYYY-MM-DD HH:MM:SS</source>
        <translation>«%1»: дата и время должны иметь вид ГГГГ-ММ-ДД ЧЧ:ММ:СС</translation>
    </message>
    <message>
        <source>Read the current data (%1): total and T1..T4 energy, the four switching times and the seven day schedules.</source>
        <translation>Считать текущие данные (%1): энергию всего и по тарифам T1..T4, четыре времени переключения и расписания семи дней.</translation>
    </message>
    <message>
        <source>Read the meter clock (%1): date, time, weekday, the summer-time changeover and the drift from this machine&apos;s clock in seconds.</source>
        <translation>Считать часы счётчика (%1): дату, время, день недели, переход на летнее время и расхождение с часами этого компьютера в секундах.</translation>
    </message>
    <message>
        <source>Set the meter clock (%1). With --now the block is timed so that the meter starts each second when this machine does, the wire time of the whole block included. Needs «Изменение даты» on in the settings file.</source>
        <translation>Установить часы счётчика (%1). С --now блок посылается так, чтобы каждая секунда счётчика начиналась вместе с секундой этого компьютера, с учётом времени передачи всего блока. Требует включённого «Изменение даты» в файле настроек.</translation>
    </message>
    <message>
        <source>Switch the meter&apos;s automatic summer-time changeover on (%1 05) or off (%1 00).</source>
        <translation>Включить (%1 05) или выключить (%1 00) автоматический переход счётчика на летнее время.</translation>
    </message>
    <message>
        <source>Clear the meter&apos;s energy registers (%1, a pause, 0x22). Refused without --yes. Needs «Обнуление» on in the settings file.</source>
        <translation>Обнулить регистры энергии счётчика (%1, пауза, 0x22). Без --yes не выполняется. Требует включённого «Обнуление» в файле настроек.</translation>
    </message>
    <message>
        <source>Write the tariff schedule (%1 and its 23 bytes), checked as the tariff grid checks it. Needs «Изменение Тарифов» on in the settings file.</source>
        <translation>Записать тарифное расписание (%1 и его 23 байта), проверенное так же, как его проверяет тарифная сетка. Требует включённого «Изменение Тарифов» в файле настроек.</translation>
    </message>
    <message>
        <source>Find the line speed the meter answers at: ask for the clock (%1) at 600, 1200, 2400, 4800 and 9600 baud in turn until a whole reply comes, and print that speed and the clock. Exits with 3 when no speed answers.</source>
        <translation>Найти скорость линии, на которой отвечает счётчик: запрашивать часы (%1) поочерёдно на 600, 1200, 2400, 4800 и 9600 бод, пока не придёт полный ответ, и вывести эту скорость и часы. Завершается с кодом 3, если ни на одной скорости ответа нет.</translation>
    </message>
    <message>
        <source>List the COM links (COM1..COMn in the dosdevices folder, what each points to and whether that exists) and this machine&apos;s serial devices (description, manufacturer, serial number, VID:PID, the /dev/serial/by-id name). Opens no port.</source>
        <translation>Перечислить ссылки COM (COM1..COMn в папке dosdevices, куда указывает каждая и существует ли цель) и последовательные устройства этого компьютера (описание, производитель, серийный номер, VID:PID, имя в /dev/serial/by-id). Не открывает ни одного порта.</translation>
    </message>
    <message>
        <source>Reads, sets and checks an electricity meter over a serial line, with the codecs and the link of the Vendril program, and without a display.</source>
        <translation>Считывает, устанавливает и проверяет электросчётчик по последовательной линии, с кодеками и связью программы Vendril и без дисплея.</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[параметры]</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Код завершения:</translation>
    </message>
    <message>
        <source>With several ports the run goes on past a failing one and exits with the worst status.</source>
        <translation>С несколькими портами работа продолжается после неудачи на одном из них и завершается с наихудшим кодом.</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Команды:</translation>
    </message>
    <message>
        <source>Run &quot;%1&quot; for the options of a command.</source>
        <translation>Параметры команды показывает &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Records from this local date or time on.</source>
        <translation>Записи начиная с этой местной даты или времени.</translation>
    </message>
    <message>
        <source>Records before this local date or time.</source>
        <translation>Записи до этой местной даты или времени.</translation>
    </message>
    <message>
        <source>Only the newest N of the records chosen.</source>
        <translation>Только N самых новых из выбранных записей.</translation>
    </message>
    <message>
        <source>Records of this port (COM2, or a device).</source>
        <translation>Записи этого порта (COM2 или устройство).</translation>
    </message>
    <message>
        <source>Records of this command (read, clock, set-clock, summer, clear, write-schedule).</source>
        <translation>Записи этой команды (read, clock, set-clock, summer, clear, write-schedule).</translation>
    </message>
    <message>
        <source>Records with this outcome (ok, no-reply, ...).</source>
        <translation>Записи с этим исходом (ok, no-reply, ...).</translation>
    </message>
    <message>
        <source>The readings sheet: one row per successful reading of current data.</source>
        <translation>Ведомость показаний: по строке на каждое успешное считывание текущих данных.</translation>
    </message>
    <message>
        <source>Output format: text, json or csv.</source>
        <translation>Формат вывода: text, json или csv.</translation>
    </message>
    <message>
        <source>Remove the records made before DATE.</source>
        <translation>Удалить записи, сделанные до DATE.</translation>
    </message>
    <message>
        <source>Keep no journal from now on (vendril and vendrilctl); the records made stay.</source>
        <translation>Больше не вести журнал (vendril и vendrilctl); сделанные записи остаются.</translation>
    </message>
    <message>
        <source>Keep the journal again.</source>
        <translation>Снова вести журнал.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Показать эту справку.</translation>
    </message>
    <message>
        <source>journal takes no argument «%1»</source>
        <translation>journal не принимает аргумент «%1»</translation>
    </message>
    <message>
        <source>--%1 «%2» is not a date (YYYY-MM-DD [HH:MM[:SS]])</source>
        <translation>--%1 «%2» не является датой (ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]])</translation>
    </message>
    <message>
        <source>--last «%1» is not a positive number</source>
        <translation>--last «%1» не является положительным числом</translation>
    </message>
    <message>
        <source>--outcome «%1» is no outcome (ok, no-reply, ...)</source>
        <translation>--outcome «%1» не является исходом (ok, no-reply, ...)</translation>
    </message>
    <message>
        <source>--format «%1» is not text, json or csv</source>
        <translation>--format «%1» не является text, json или csv</translation>
    </message>
    <message>
        <source>only one of --off and --on</source>
        <translation>допустим только один из --off и --on</translation>
    </message>
    <message>
        <source>--prune-before, --off and --on take none of the reading options</source>
        <translation>--prune-before, --off и --on не сочетаются с параметрами чтения</translation>
    </message>
    <message>
        <source>only one of --prune-before, --off and --on</source>
        <translation>допустим только один из --prune-before, --off и --on</translation>
    </message>
    <message>
        <source>      The operation journal of every exchange with a meter; --readings --format csv
      gives the readings sheet. --off keeps no journal (vendril and vendrilctl).
</source>
        <translation>      Журнал операций каждого обмена со счётчиком; --readings --format csv
      даёт ведомость показаний. --off отключает журнал (vendril и vendrilctl).
</translation>
    </message>
    <message>
        <source>Run &quot;%1&quot; for usage.</source>
        <translation>Справку показывает &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Reads the operation journal that vendrilctl and Vendril keep in %1.
DATE is local: YYYY-MM-DD or YYYY-MM-DD HH:MM[:SS].</source>
        <translation>Читает журнал операций, который vendrilctl и Vendril ведут в %1.
DATE задаётся по местному времени: ГГГГ-ММ-ДД или ГГГГ-ММ-ДД ЧЧ:ММ[:СС].</translation>
    </message>
    <message>
        <source>journal on</source>
        <translation>журнал включён</translation>
    </message>
    <message>
        <source>journal off: nothing is recorded</source>
        <translation>журнал выключен: ничего не записывается</translation>
    </message>
    <message numerus="yes">
        <source>removed %n records made before %1</source>
        <translation>
            <numerusform>удалена %n запись, сделанная до %1</numerusform>
            <numerusform>удалены %n записи, сделанные до %1</numerusform>
            <numerusform>удалено %n записей, сделанных до %1</numerusform>
        </translation>
    </message>
    <message>
        <source>the operation journal was not written: %1</source>
        <translation>журнал операций не записан: %1</translation>
    </message>
    <message>
        <source>unknown option «%1»</source>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 требует значения</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read, so «%2» counts as off; switch it on with &quot;vendrilctl permissions --allow %3&quot; or in Vendril&apos;s settings panel</source>
        <translation>файл настроек %1 не читается, поэтому «%2» считается выключенным; включите его командой &quot;vendrilctl permissions --allow %3&quot; или в панели настроек Vendril</translation>
    </message>
    <message>
        <source>«%1» is off in the settings file %2; switch it on with &quot;vendrilctl permissions --allow %3&quot; or in Vendril&apos;s settings panel</source>
        <translation>«%1» выключено в файле настроек %2; включите его командой &quot;vendrilctl permissions --allow %3&quot; или в панели настроек Vendril</translation>
    </message>
    <message>
        <source>Usage: vendrilctl permissions [--allow LIST] [--deny LIST] [--change-login]
                              [--login NAME] [--password-stdin] [--new-login NAME]
                              [--format text|json]
Shows the three switches of Vendril&apos;s settings panel: date («Изменение даты», needed by
set-clock), tariffs («Изменение Тарифов», needed by write-schedule) and clear
(«Обнуление», needed by clear). Switching them, or changing the login, takes the panel&apos;s
login name and password, checked as the panel checks them, and writes the settings file
as the panel writes it (creating it as Vendril would when it is missing).

Options:
  --allow LIST        switch on: a comma-separated list of date, tariffs, clear
  --deny LIST         switch off: the same names
  --change-login      set a new login name and password after the current ones
  --login NAME        the panel&apos;s login name (asked on the terminal without it)
  --password-stdin    read the password as one line of standard input instead of asking
                      for it; with --change-login the new password is the next line
  --new-login NAME    the new login name for --change-login (asked without it)
  --format text|json  how the switches are printed (default text)
  -h, --help          show this text

The login lives scrambled in the settings file; a new file holds the login name &quot;Brovek&quot;
with the password &quot;817350&quot;: change it with --change-login. While Vendril runs it holds
the file, and the switches are changed in its settings panel.

Exit status:
  0  done
  1  bad usage or input, no terminal to ask on, or the file could not be written
  5  refused: a wrong login name or password, or Vendril holds the settings file
</source>
        <translation>Использование: vendrilctl permissions [--allow LIST] [--deny LIST] [--change-login]
                                      [--login NAME] [--password-stdin]
                                      [--new-login NAME] [--format text|json]
Показывает три переключателя панели настроек Vendril: date («Изменение даты», нужен
для set-clock), tariffs («Изменение Тарифов», нужен для write-schedule) и clear
(«Обнуление», нужен для clear). Чтобы переключить их или сменить логин, нужны логин и
пароль панели, проверяемые так же, как их проверяет панель; файл настроек
записывается так же, как его записывает панель (а если его нет, создаётся так, как
его создал бы Vendril).

Параметры:
  --allow LIST        включить: список через запятую из date, tariffs, clear
  --deny LIST         выключить: те же имена
  --change-login      задать новые логин и пароль после нынешних
  --login NAME        логин панели (без него спрашивается на терминале)
  --password-stdin    читать пароль одной строкой из стандартного ввода, а не
                      спрашивать; с --change-login новый пароль — следующая строка
  --new-login NAME    новый логин для --change-login (без него спрашивается)
  --format text|json  как выводить переключатели (по умолчанию text)
  -h, --help          показать этот текст

Логин хранится в файле настроек в зашифрованном виде; в новом файле логин &quot;Brovek&quot;
с паролем &quot;817350&quot;: смените его через --change-login. Пока Vendril работает, он
держит файл, и переключатели меняются в его панели настроек.

Код завершения:
  0  выполнено
  1  неверный вызов или ввод, нет терминала для вопроса или файл не удалось записать
  5  отказ: неверный логин или пароль, или файл настроек держит Vendril
</translation>
    </message>
    <message>
        <source>unknown switch «%1»: the switches are %2</source>
        <translation>неизвестный переключатель «%1»: переключатели — %2</translation>
    </message>
    <message>
        <source>unexpected «%1»</source>
        <translation>лишний аргумент «%1»</translation>
    </message>
    <message>
        <source>only one of --allow and --deny can name «%1»</source>
        <translation>«%1» может стоять только в одном из --allow и --deny</translation>
    </message>
    <message>
        <source>--new-login goes with --change-login</source>
        <translation>--new-login указывается вместе с --change-login</translation>
    </message>
    <message>
        <source>--format takes text or json, not «%1»</source>
        <translation>--format принимает text или json, а не «%1»</translation>
    </message>
    <message>
        <source>--login and --password-stdin go with --allow, --deny or --change-login</source>
        <translation>--login и --password-stdin указываются вместе с --allow, --deny или --change-login</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл</translation>
    </message>
    <message>
        <source>settings file: %1</source>
        <translation>файл настроек: %1</translation>
    </message>
    <message>
        <source>The file does not exist yet or cannot be read, so every switch counts as off.</source>
        <translation>Файла ещё нет или он не читается, поэтому все переключатели считаются выключенными.</translation>
    </message>
    <message>
        <source>no terminal to ask the %1 on: give %2</source>
        <translation>нет терминала, чтобы спросить %1: укажите %2</translation>
    </message>
    <message>
        <source>no terminal to ask the password on: pipe it in with --password-stdin</source>
        <translation>нет терминала, чтобы спросить пароль: передайте его через --password-stdin</translation>
    </message>
    <message>
        <source>standard input ended before a line</source>
        <translation>стандартный ввод закончился раньше строки</translation>
    </message>
    <message>
        <source>no %1 given</source>
        <translation>не введено: %1</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>оно пустое</translation>
    </message>
    <message>
        <source>it is longer than %1 characters</source>
        <translation>оно длиннее %1 символов</translation>
    </message>
    <message>
        <source>it may hold only printable ASCII characters (letters, digits, punctuation and spaces)</source>
        <translation>в нём допустимы только печатные символы ASCII (латинские буквы, цифры, знаки препинания и пробелы)</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>New login</source>
        <translation>Новый логин</translation>
    </message>
    <message>
        <source>the new login name cannot be used: %1</source>
        <translation>новый логин не подходит: %1</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>the new password cannot be used: %1</source>
        <translation>новый пароль не подходит: %1</translation>
    </message>
    <message>
        <source>New password again</source>
        <translation>Новый пароль ещё раз</translation>
    </message>
    <message>
        <source>the two new passwords differ</source>
        <translation>два введённых новых пароля различаются</translation>
    </message>
    <message>
        <source>Vendril holds the settings file %1%2 while it runs, and would overwrite a change made now; switch them in its settings panel, or leave Vendril and run this again</source>
        <translation>Vendril держит файл настроек %1%2, пока работает, и затёр бы сделанное сейчас изменение; переключите их в его панели настроек или выйдите из Vendril и повторите команду</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read; nothing was changed</source>
        <translation>файл настроек %1 не читается; ничего не изменено</translation>
    </message>
    <message>
        <source>the login name or the password is wrong; nothing was changed</source>
        <translation>неверный логин или пароль; ничего не изменено</translation>
    </message>
    <message>
        <source>the settings file %1 could not be written; it is left as it was</source>
        <translation>файл настроек %1 не удалось записать; он оставлен как был</translation>
    </message>
    <message>
        <source>login changed</source>
        <translation>логин изменён</translation>
    </message>
    <message>
        <source>      Show the settings panel&apos;s switches date, tariffs and clear; with the panel&apos;s
      login, switch them or change the login.
</source>
        <translation>      Показать переключатели панели настроек date, tariffs и clear; с логином
      панели — переключить их или сменить логин.
</translation>
    </message>
    <message>
        <source>COM links (%1):</source>
        <translation>Ссылки COM (%1):</translation>
    </message>
    <message>
        <source>Serial devices:</source>
        <translation>Последовательные устройства:</translation>
    </message>
    <message>
        <source>(missing)</source>
        <translation>(отсутствует)</translation>
    </message>
    <message>
        <source>serial %1</source>
        <translation>серийный номер %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1: %2 baud, clock %3 %4</source>
        <translation>%1: %2 бод, часы %3 %4</translation>
    </message>
    <message>
        <source>no reply at any speed (%1..%2 baud)</source>
        <translation>нет ответа ни на одной скорости (%1..%2 бод)</translation>
    </message>
    <message>
        <source>the round due at %1 starts late: the one before ran past its period</source>
        <translation>круг, назначенный на %1, начинается с опозданием: предыдущий не уложился в период</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>%1: отказ: %2</translation>
    </message>
</context>
</TS>
