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
        <source>Records of this command (%1).</source>
        <translation>Записи этой команды (%1).</translation>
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
    <message numerus="yes">
        <source>not asked in this round: it failed in an earlier one; asked again in %n round(s)</source>
        <translation>
            <numerusform>не опрошен в этом круге: опрос не удался в одном из прежних; будет опрошен через %n круг</numerusform>
            <numerusform>не опрошен в этом круге: опрос не удался в одном из прежних; будет опрошен через %n круга</numerusform>
            <numerusform>не опрошен в этом круге: опрос не удался в одном из прежних; будет опрошен через %n кругов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>asked again in 2 rounds, then at gaps that double up to %n round(s), and in every round once it answers</source>
        <translation>
            <numerusform>будет опрошен через 2 круга, затем с промежутками, удваивающимися до %n круга, и снова в каждом круге, как только ответит</numerusform>
            <numerusform>будет опрошен через 2 круга, затем с промежутками, удваивающимися до %n кругов, и снова в каждом круге, как только ответит</numerusform>
            <numerusform>будет опрошен через 2 круга, затем с промежутками, удваивающимися до %n кругов, и снова в каждом круге, как только ответит</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>%1: отказ: %2</translation>
    </message>
    <message>
        <source>; did you mean «%1»?</source>
        <translation>; возможно, имелось в виду «%1»?</translation>
    </message>
    <message>
        <source>«%1» is not an option of %2 (%3 takes it)</source>
        <translation>«%1» не является параметром %2 (его принимает %3)</translation>
    </message>
    <message>
        <source>unknown option «%1»%2</source>
        <translation>неизвестный параметр «%1»%2</translation>
    </message>
    <message>
        <source>give each port once, or --jobs 1 to serve it again in turn</source>
        <translation>укажите каждый порт один раз или --jobs 1, чтобы обслужить его повторно по очереди</translation>
    </message>
    <message>
        <source>--device «%1»: the port is given twice (or two names lead to it); %2</source>
        <translation>--device «%1»: порт указан дважды (или к нему ведут два имени); %2</translation>
    </message>
    <message>
        <source>--com: COM%1 is given twice; %2</source>
        <translation>--com: COM%1 указан дважды; %2</translation>
    </message>
    <message>
        <source>--com «%1»: a port is a number n from 1 to %2, or a range n-m such as 1-8</source>
        <translation>--com «%1»: порт — это число n от 1 до %2 или диапазон n-m, например 1-8</translation>
    </message>
    <message>
        <source>--every «%1»: give a period such as 500ms, 30s, 15m or 1h, at least 100ms</source>
        <translation>--every «%1»: укажите период, например 500ms, 30s, 15m или 1h, не меньше 100ms</translation>
    </message>
    <message>
        <source>--count «%1»: give a number of rounds, 1 or more</source>
        <translation>--count «%1»: укажите число кругов, 1 или больше</translation>
    </message>
    <message>
        <source>--count goes with --every</source>
        <translation>--count указывается вместе с --every</translation>
    </message>
    <message>
        <source>only one of --at and --now</source>
        <translation>допустим только один из --at и --now</translation>
    </message>
    <message>
        <source>set-clock needs --at &quot;YYYY-MM-DD HH:MM:SS&quot; or --now</source>
        <translation>set-clock требует --at &quot;YYYY-MM-DD HH:MM:SS&quot; или --now</translation>
    </message>
    <message>
        <source>summer needs one argument, on or off</source>
        <translation>summer требует один аргумент, on или off</translation>
    </message>
    <message>
        <source>clear sets every energy register of the meter to zero, and nothing brings the readings back; give --yes to do it</source>
        <translation>clear обнуляет все регистры энергии счётчика, и ничто не вернёт показания; укажите --yes, чтобы выполнить</translation>
    </message>
    <message>
        <source>only one of --preset, --times with --days, and --from</source>
        <translation>допустим только один из --preset, --times с --days и --from</translation>
    </message>
    <message>
        <source>write-schedule needs --preset, --times with --days, or --from</source>
        <translation>write-schedule требует --preset, --times с --days или --from</translation>
    </message>
    <message>
        <source>--preset «%1»: the presets are 1..4</source>
        <translation>--preset «%1»: режимы — 1..4</translation>
    </message>
    <message>
        <source>%1: cannot be read%2</source>
        <translation>%1: не читается%2</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>--times and --days go together</source>
        <translation>--times и --days указываются вместе</translation>
    </message>
    <message>
        <source>only one of --com and --device</source>
        <translation>допустим только один из --com и --device</translation>
    </message>
    <message>
        <source>--device needs a path</source>
        <translation>--device требует путь</translation>
    </message>
    <message>
        <source>--jobs «%1»: give a number of ports, 1 or more</source>
        <translation>--jobs «%1»: укажите число портов, 1 или больше</translation>
    </message>
    <message>
        <source>--trace needs a file, or - for standard error</source>
        <translation>--trace требует файл или - для стандартного вывода ошибок</translation>
    </message>
    <message>
        <source>unexpected argument «%1»</source>
        <translation>лишний аргумент «%1»</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>не указана команда</translation>
    </message>
    <message>
        <source>unknown command «%1»%2</source>
        <translation>неизвестная команда «%1»%2</translation>
    </message>
    <message>
        <source>done</source>
        <translation>выполнено</translation>
    </message>
    <message>
        <source>bad usage or input</source>
        <translation>неверный вызов или ввод</translation>
    </message>
    <message>
        <source>the port could not be opened (or took no bytes)</source>
        <translation>порт не открылся (или не принял байты)</translation>
    </message>
    <message>
        <source>no reply, or a short reply, from the meter</source>
        <translation>нет ответа или неполный ответ от счётчика</translation>
    </message>
    <message>
        <source>--verify found that the meter does not hold what was written</source>
        <translation>--verify обнаружил, что в счётчике не то, что записано</translation>
    </message>
    <message>
        <source>refused: the settings file switches the command off</source>
        <translation>отказ: команда выключена в файле настроек</translation>
    </message>
    <message>
        <source>the journal cannot be read</source>
        <translation>журнал не читается</translation>
    </message>
    <message>
        <source>the journal&apos;s switch file cannot be changed</source>
        <translation>файл-переключатель журнала не удаётся изменить</translation>
    </message>
    <message>
        <source>the records cannot be removed</source>
        <translation>записи не удаётся удалить</translation>
    </message>
    <message>
        <source>; the device belongs to the group %1: join it (sudo usermod -aG %1 $USER) and log in again</source>
        <translation>; устройство принадлежит группе %1: вступите в неё (sudo usermod -aG %1 $USER) и войдите в систему заново</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>нет такого устройства</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>нет доступа</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>его занимает другая программа</translation>
    </message>
    <message>
        <source>held by %1</source>
        <translation>занят: %1</translation>
    </message>
    <message>
        <source>the device is not a serial port</source>
        <translation>устройство не является последовательным портом</translation>
    </message>
    <message>
        <source>bad line settings &quot;%1&quot;</source>
        <translation>неверные параметры линии &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the port refused the line settings %1</source>
        <translation>порт не принял параметры линии %1</translation>
    </message>
    <message>
        <source>the port is closed</source>
        <translation>порт закрыт</translation>
    </message>
    <message>
        <source>the port did not take the bytes</source>
        <translation>порт не принял байты</translation>
    </message>
    <message>
        <source>%1 bytes were left unsent</source>
        <translation>не отправлено байт: %1</translation>
    </message>
    <message>
        <source>unplugged, or its driver went away</source>
        <translation>устройство отключено, или его драйвер перестал работать</translation>
    </message>
    <message>
        <source>the port failed</source>
        <translation>сбой порта</translation>
    </message>
    <message>
        <source>the port did not open</source>
        <translation>порт не открылся</translation>
    </message>
    <message>
        <source>the port is busy</source>
        <translation>порт занят</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>the reply broke off</source>
        <translation>ответ оборвался</translation>
    </message>
    <message>
        <source>the device vanished</source>
        <translation>устройство пропало</translation>
    </message>
    <message>
        <source>%1 (the meter may run at another line speed: vendrilctl probe finds it)</source>
        <translation>%1 (возможно, счётчик работает на другой скорости линии: её найдёт vendrilctl probe)</translation>
    </message>
    <message>
        <source>%1: %2 of %3 bytes came</source>
        <translation>%1: пришло %2 из %3 байт</translation>
    </message>
    <message>
        <source>Switch the changeover on or off.</source>
        <translation>Включить или выключить переход.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Показать версию программы и выйти.</translation>
    </message>
    <message>
        <source>Serial port COMn, n 1..256, as the Vendril program maps it; a list such as 1,2,3 or a range such as 1-8 runs on all of them at once. Default: the port in the settings file.</source>
        <translation>Последовательный порт COMn, n 1..256, как его сопоставляет программа Vendril; список вроде 1,2,3 или диапазон вроде 1-8 работает со всеми сразу. По умолчанию: порт из файла настроек.</translation>
    </message>
    <message>
        <source>Serial device to open instead of a COM port; give it more than once for several meters.</source>
        <translation>Последовательное устройство вместо порта COM; укажите несколько раз для нескольких счётчиков.</translation>
    </message>
    <message>
        <source>Serve at most N of the ports at once (default: all); 1 serves them one after another.</source>
        <translation>Обслуживать не больше N портов одновременно (по умолчанию все); 1 — по одному.</translation>
    </message>
    <message>
        <source>Log every byte sent (&gt;) and received (&lt;) and every port open and close, with the milliseconds since the start, to file; - for standard error.</source>
        <translation>Записывать каждый отправленный (&gt;) и принятый (&lt;) байт и каждое открытие и закрытие порта, с миллисекундами от начала, в файл; - для стандартного вывода ошибок.</translation>
    </message>
    <message>
        <source>Output: text (default); json, an array of one record per port; jsonl, one record per line; or csv, a header and one row per port. A write&apos;s record says whether it was sent and verified.</source>
        <translation>Вывод: text (по умолчанию); json — массив из записи на каждый порт; jsonl — по записи в строке; или csv — заголовок и строка на каждый порт. Запись о записи в счётчик говорит, отправлено ли и проверено ли.</translation>
    </message>
    <message>
        <source>Read every port once a period, on the period&apos;s grid of the local clock, until Ctrl+C or SIGTERM (then exit 0 after the round under way); best with --format jsonl or csv.</source>
        <translation>Считывать каждый порт раз в период, по сетке периода местных часов, до Ctrl+C или SIGTERM (тогда выход с 0 после текущего круга); лучше всего с --format jsonl или csv.</translation>
    </message>
    <message>
        <source>With --every: stop after N rounds, with the worst status of them.</source>
        <translation>С --every: остановиться после N кругов, с наихудшим из их кодов.</translation>
    </message>
    <message>
        <source>Print the bytes that would be sent, in hex, and open no port.</source>
        <translation>Вывести байты, которые были бы отправлены, в шестнадцатеричном виде, и не открывать порт.</translation>
    </message>
    <message>
        <source>After the write, read the meter back and exit with 4, naming the fields, when it does not hold what was written.</source>
        <translation>После записи считать счётчик обратно и выйти с кодом 4, назвав поля, если в нём не то, что записано.</translation>
    </message>
    <message>
        <source>The date and time to set, years 2002..2099.</source>
        <translation>Устанавливаемые дата и время, годы 2002..2099.</translation>
    </message>
    <message>
        <source>Set this machine&apos;s local time.</source>
        <translation>Установить местное время этого компьютера.</translation>
    </message>
    <message>
        <source>Confirm that the energy registers are to be cleared.</source>
        <translation>Подтвердить обнуление регистров энергии.</translation>
    </message>
    <message>
        <source>One of the tariff grid&apos;s modes: 1 T1 all day, 2 T1-T1-T1-T2, 3 T1-T1-T2-T3, 4 T1-T2-T3-T4, every day, with the times 07:00,09:00,19:00,23:00.</source>
        <translation>Один из режимов тарифной сетки: 1 — T1 весь день, 2 — T1-T1-T1-T2, 3 — T1-T1-T2-T3, 4 — T1-T2-T3-T4, каждый день, со временами 07:00,09:00,19:00,23:00.</translation>
    </message>
    <message>
        <source>The four switching times t1..t4, in ascending order.</source>
        <translation>Четыре времени переключения t1..t4 по возрастанию.</translation>
    </message>
    <message>
        <source>The day schedules MON..SUN, each the tariffs of zones 1..4 such as T1-T2-T3-T4; one stands for every day.</source>
        <translation>Расписания дней MON..SUN, каждое — тарифы зон 1..4, например T1-T2-T3-T4; одно действует на все дни.</translation>
    </message>
    <message>
        <source>Take the times and week from a reading as &quot;read --format json&quot; or &quot;--format jsonl&quot; prints it for one port.</source>
        <translation>Взять времена и неделю из показаний в том виде, в каком их для одного порта выводит &quot;read --format json&quot; или &quot;--format jsonl&quot;.</translation>
    </message>
    <message>
        <source>port: %1 (%2)</source>
        <translation>порт: %1 (%2)</translation>
    </message>
    <message>
        <source>error: %1 (%2)</source>
        <translation>ошибка: %1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2 kWh</source>
        <translation>%1: %2 кВт·ч</translation>
    </message>
    <message>
        <source>total</source>
        <translation>всего</translation>
    </message>
    <message>
        <source>switching times: %1</source>
        <translation>времена переключения: %1</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>понедельник</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>вторник</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>среда</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>четверг</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>пятница</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>суббота</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>воскресенье</translation>
    </message>
    <message>
        <source>January</source>
        <translation>января</translation>
    </message>
    <message>
        <source>February</source>
        <translation>февраля</translation>
    </message>
    <message>
        <source>March</source>
        <translation>марта</translation>
    </message>
    <message>
        <source>April</source>
        <translation>апреля</translation>
    </message>
    <message>
        <source>May</source>
        <translation>мая</translation>
    </message>
    <message>
        <source>June</source>
        <translation>июня</translation>
    </message>
    <message>
        <source>July</source>
        <translation>июля</translation>
    </message>
    <message>
        <source>August</source>
        <translation>августа</translation>
    </message>
    <message>
        <source>September</source>
        <translation>сентября</translation>
    </message>
    <message>
        <source>October</source>
        <translation>октября</translation>
    </message>
    <message>
        <source>November</source>
        <translation>ноября</translation>
    </message>
    <message>
        <source>December</source>
        <translation>декабря</translation>
    </message>
    <message>
        <source>%1, %2 %3 %4</source>
        <comment>weekday, day, month, year</comment>
        <translation>%1, %2 %3 %4</translation>
    </message>
    <message>
        <source>date: %1</source>
        <translation>дата: %1</translation>
    </message>
    <message>
        <source>time: %1</source>
        <translation>время: %1</translation>
    </message>
    <message>
        <source>weekday: %1%2</source>
        <translation>день недели: %1%2</translation>
    </message>
    <message>
        <source>summer-time changeover: %1</source>
        <translation>переход на летнее время: %1</translation>
    </message>
    <message>
        <source>unknown (the meter sent no 8th byte)</source>
        <translation>неизвестно (счётчик не прислал 8-й байт)</translation>
    </message>
    <message>
        <source>drift: %1</source>
        <translation>расхождение: %1</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>unknown (the meter&apos;s date does not exist)</source>
        <translation>неизвестно (дата счётчика не существует)</translation>
    </message>
    <message>
        <source>%1 «%2»: a day reads as four tariffs T1..T4 joined by &apos;-&apos;, zone 1 first, e.g. T1-T2-T3-T4</source>
        <translation>%1 «%2»: день задаётся четырьмя тарифами T1..T4 через &apos;-&apos;, начиная с зоны 1, например T1-T2-T3-T4</translation>
    </message>
    <message>
        <source>t%1 «%2»: that time does not exist</source>
        <translation>t%1 «%2»: такого времени не существует</translation>
    </message>
    <message>
        <source>t%1 «%2» is earlier than t%3 «%4»: the switching times t1..t4 go in ascending order</source>
        <translation>t%1 «%2» раньше, чем t%3 «%4»: времена переключения t1..t4 идут по возрастанию</translation>
    </message>
    <message>
        <source>--times «%1»: a time is HH:MM, from 00:00 to 23:59</source>
        <translation>--times «%1»: время имеет вид ЧЧ:ММ, от 00:00 до 23:59</translation>
    </message>
    <message>
        <source>--times «%1»: give the four switching times t1..t4, e.g. 07:00,09:00,19:00,23:00</source>
        <translation>--times «%1»: укажите четыре времени переключения t1..t4, например 07:00,09:00,19:00,23:00</translation>
    </message>
    <message>
        <source>--days «%1»: give seven days MON..SUN (or one for every day), each e.g. T1-T2-T3-T4</source>
        <translation>--days «%1»: укажите семь дней MON..SUN (или один на все дни), каждый вроде T1-T2-T3-T4</translation>
    </message>
    <message>
        <source>%1: &quot;week&quot; must hold seven day schedules, Monday first, such as &quot;T1-T2-T3-T4&quot;</source>
        <translation>%1: &quot;week&quot; должен содержать семь расписаний дней, начиная с понедельника, вроде &quot;T1-T2-T3-T4&quot;</translation>
    </message>
    <message>
        <source>%1: the reading has no &quot;week&quot;: seven day schedules, Monday first, such as &quot;T1-T2-T3-T4&quot;</source>
        <translation>%1: в показаниях нет &quot;week&quot;: семи расписаний дней, начиная с понедельника, вроде &quot;T1-T2-T3-T4&quot;</translation>
    </message>
    <message>
        <source>%1: &quot;days&quot; lacks &quot;%2&quot;, a text such as &quot;T1-T2-T3-T4&quot;</source>
        <translation>%1: в &quot;days&quot; нет &quot;%2&quot;, текста вроде &quot;T1-T2-T3-T4&quot;</translation>
    </message>
    <message>
        <source>%1: holds %2 readings; write-schedule takes one meter&apos;s reading, as &quot;read --format json&quot; prints it for one port</source>
        <translation>%1: содержит показаний: %2; write-schedule берёт показания одного счётчика, как их для одного порта выводит &quot;read --format json&quot;</translation>
    </message>
    <message>
        <source>%1: the reading of %2 failed (%3), so it holds no schedule</source>
        <translation>%1: считывание %2 не удалось (%3), поэтому расписания в нём нет</translation>
    </message>
    <message>
        <source>%1: &quot;times&quot; must be an array of four times such as &quot;07:00&quot;</source>
        <translation>%1: &quot;times&quot; должен быть массивом из четырёх времён вроде &quot;07:00&quot;</translation>
    </message>
    <message>
        <source>open %1 %2 failed: %3</source>
        <translation>открытие %1 %2 не удалось: %3</translation>
    </message>
    <message>
        <source>close %1 failed: %2</source>
        <translation>закрытие %1 не удалось: %2</translation>
    </message>
    <message>
        <source>&gt; %1 not sent: %2</source>
        <translation>&gt; %1 не отправлено: %2</translation>
    </message>
    <message>
        <source>--trace %1: %2</source>
        <translation>--trace %1: %2</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>файл не удаётся записать</translation>
    </message>
    <message>
        <source>%1 (meter %2, expected %3)</source>
        <translation>%1 (в счётчике %2, ожидалось %3)</translation>
    </message>
    <message>
        <source>sent; nothing confirms that the meter took it (--verify reads it back)</source>
        <translation>отправлено; ничто не подтверждает, что счётчик это принял (--verify считывает обратно)</translation>
    </message>
    <message>
        <source>verify: </source>
        <translation>проверка: </translation>
    </message>
    <message>
        <source>written and verified</source>
        <translation>записано и проверено</translation>
    </message>
    <message>
        <source>the meter does not hold what was written: %1</source>
        <translation>в счётчике не то, что записано: %1</translation>
    </message>
    <message>
        <source>summer time cannot be verified: the meter sent its clock without the changeover byte (not-verifiable)</source>
        <translation>летнее время не проверить: счётчик прислал часы без байта перехода (not-verifiable)</translation>
    </message>
    <message>
        <source>clock %1 sent; nothing confirms that the meter took it (--verify reads it back)</source>
        <translation>часы %1 отправлены; ничто не подтверждает, что счётчик их принял (--verify считывает обратно)</translation>
    </message>
    <message>
        <source>this machine&apos;s clock: %1</source>
        <translation>часы этого компьютера: %1</translation>
    </message>
    <message>
        <source>%1: not JSON at offset %2%3</source>
        <translation>%1: не JSON в позиции %2%3</translation>
    </message>
    <message>
        <source>%1: waiting for the meter…</source>
        <translation>%1: ожидание счётчика…</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Аргументы:</translation>
    </message>
    <message>
        <source>--journal «%1»: the modes are best-effort and required</source>
        <translation>--journal «%1»: режимы — best-effort и required</translation>
    </message>
    <message>
        <source>%1: «%2» is not «name = value»</source>
        <translation>%1: «%2» — не строка вида «имя = значение»</translation>
    </message>
    <message>
        <source>%1: unknown setting «%2» (the settings are: journal)</source>
        <translation>%1: неизвестный параметр «%2» (параметры: journal)</translation>
    </message>
    <message>
        <source>%1: journal «%2»: the modes are best-effort and required</source>
        <translation>%1: journal «%2»: режимы — best-effort и required</translation>
    </message>
    <message>
        <source>refused: --journal required, and the journal cannot keep the write&apos;s record; nothing was sent</source>
        <translation>отказ: задан --journal required, а журнал не может сохранить запись о записи в счётчик; ничего не отправлено</translation>
    </message>
    <message>
        <source>written, but --journal required and the write&apos;s record could not be completed</source>
        <translation>записано, но задан --journal required, а запись о записи в счётчик не удалось завершить</translation>
    </message>
    <message>
        <source>warning: the operation journal was damaged: it is kept as %1 (what can still be read of it: vendrilctl journal --file %1) and a new one is started</source>
        <translation>предупреждение: журнал операций был повреждён: он сохранён как %1 (то, что ещё можно прочесть: vendrilctl journal --file %1), и начат новый</translation>
    </message>
    <message>
        <source>warning: the operation journal was not written%1; nothing records this run&apos;s exchanges (--journal required refuses a write that cannot be recorded)</source>
        <translation>предупреждение: журнал операций не записан%1; обмены этого запуска нигде не записаны (--journal required отклоняет запись в счётчик, которую нельзя занести в журнал)</translation>
    </message>
    <message>
        <source>best-effort: the write&apos;s record is kept after it, and one that cannot be is said on standard error; required: a record that cannot be kept before anything is sent refuses the write (exit 6), and one that cannot be completed after it exits 7. Default: the configuration file&apos;s, else best-effort.</source>
        <translation>best-effort: запись журнала о записи в счётчик сохраняется после неё, а несохранённая упоминается в стандартном потоке ошибок; required: если запись журнала нельзя сохранить до отправки, запись в счётчик отклоняется (код 6), а если её нельзя завершить после — код 7. По умолчанию — из файла конфигурации, иначе best-effort.</translation>
    </message>
    <message>
        <source>%1 refused: --journal required, and the operation journal cannot keep its record%2; nothing was sent</source>
        <translation>%1 отклонена: задан --journal required, а журнал операций не может сохранить её запись%2; ничего не отправлено</translation>
    </message>
    <message>
        <source>warning: the record of the write that was not sent could not be completed%1; the journal holds it as pending</source>
        <translation>предупреждение: запись журнала о неотправленной записи в счётчик не удалось завершить%1; в журнале она осталась как pending</translation>
    </message>
    <message>
        <source>WRITTEN WITHOUT A COMPLETE RECORD: the meter was changed, but --journal required and its record in the operation journal could not be completed%1</source>
        <translation>ЗАПИСАНО БЕЗ ПОЛНОЙ ЗАПИСИ В ЖУРНАЛЕ: счётчик изменён, но задан --journal required, а запись в журнале операций не удалось завершить%1</translation>
    </message>
    <message>
        <source>%1; nothing was changed</source>
        <translation>%1; ничего не изменено</translation>
    </message>
    <message>
        <source>List the records of this journal file instead, such as one kept aside as journal.sqlite.bad; it is only read.</source>
        <translation>Показать записи этого файла журнала, например отложенного как journal.sqlite.bad; файл только читается.</translation>
    </message>
    <message>
        <source>--file needs a path</source>
        <translation>--file требует путь</translation>
    </message>
    <message>
        <source>--file only lists a journal file; --prune-before, --off and --on change the user&apos;s own journal</source>
        <translation>--file только показывает файл журнала; --prune-before, --off и --on меняют собственный журнал пользователя</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 не существует</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two of a list</comment>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>--if-drift-over goes with --now</source>
        <translation>--if-drift-over указывается вместе с --now</translation>
    </message>
    <message>
        <source>--if-drift-over «%1»: give a time such as 500ms, 30s, 15m or 1h, at least 100ms</source>
        <translation>--if-drift-over «%1»: укажите время, например 500ms, 30s, 15m или 1h, не меньше 100ms</translation>
    </message>
    <message>
        <source>--format «%1»: the formats are %2</source>
        <translation>--format «%1»: форматы — %2</translation>
    </message>
    <message>
        <source>Output: text (default); json, an array of one record per port; jsonl, one record per line; csv, a header and one row per port; or openmetrics, the readings as metrics for Prometheus (node_exporter&apos;s textfile collector), ending in # EOF.</source>
        <translation>Вывод: text (по умолчанию); json — массив из записи на каждый порт; jsonl — по записи в строке; csv — заголовок и строка на каждый порт; или openmetrics — показания как метрики для Prometheus (textfile collector в node_exporter), в конце # EOF.</translation>
    </message>
    <message>
        <source>With --now: read each meter&apos;s clock first and set only those that are further than this from this machine&apos;s clock, either way, reading each one set back as --verify does; a clock within it is left as it is. The record holds the drift before and after.</source>
        <translation>С --now: сначала считать часы каждого счётчика и установить только те, что расходятся с часами этого компьютера больше чем на это время в любую сторону, считав каждые установленные обратно, как при --verify; часы в пределах этого времени не трогаются. Запись содержит расхождение до и после.</translation>
    </message>
    <message>
        <source>set and verified: drift %1 before, %2 after</source>
        <translation>установлено и проверено: расхождение %1 до, %2 после</translation>
    </message>
    <message>
        <source>left as it is: drift %1, within %2</source>
        <translation>оставлено как есть: расхождение %1, в пределах %2</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>asked in this round without waiting for its answer: it failed in an earlier one</source>
        <translation>опрошен в этом круге без ожидания ответа: в одном из прежних он не ответил</translation>
    </message>
    <message>
        <source>not asked in this round: still waiting for its answer in an earlier one</source>
        <translation>не опрошен в этом круге: ответ на опрос в одном из прежних ещё не пришёл</translation>
    </message>
    <message>
        <source>--speed «%1»: the speeds are %2 and auto</source>
        <translation>--speed «%1»: скорости: %2 и auto</translation>
    </message>
    <message numerus="yes">
        <source>--speed: %1 speeds for %n port(s); give one for all of them, or one a port in their order</source>
        <translation>
            <numerusform>--speed: %1 скоростей для %n порта; укажите одну для всех или по одной на порт в их порядке</numerusform>
            <numerusform>--speed: %1 скоростей для %n портов; укажите одну для всех или по одной на порт в их порядке</numerusform>
            <numerusform>--speed: %1 скоростей для %n портов; укажите одну для всех или по одной на порт в их порядке</numerusform>
        </translation>
    </message>
    <message>
        <source>--meter: the meter %1 is given twice</source>
        <translation>--meter: счётчик %1 указан дважды</translation>
    </message>
    <message numerus="yes">
        <source>--meter: %1 meter numbers for %n port(s); give one a port, in their order</source>
        <translation>
            <numerusform>--meter: %1 номеров счётчиков для %n порта; укажите по одному на порт в их порядке</numerusform>
            <numerusform>--meter: %1 номеров счётчиков для %n портов; укажите по одному на порт в их порядке</numerusform>
            <numerusform>--meter: %1 номеров счётчиков для %n портов; укажите по одному на порт в их порядке</numerusform>
        </translation>
    </message>
    <message>
        <source>Records of the meter with this number.</source>
        <translation>Записи счётчика с этим номером.</translation>
    </message>
    <message>
        <source>«%1» is no meter number: give 1 to %2 letters, digits, «.», «-» or «_»</source>
        <translation>«%1» — не номер счётчика: укажите от 1 до %2 латинских букв, цифр, «.», «-» или «_»</translation>
    </message>
    <message>
        <source>%1: larger than a meters file is (%2 bytes at most)</source>
        <translation>%1: больше, чем бывает файл счётчиков (не более %2 байт)</translation>
    </message>
    <message>
        <source>%1: the line holds a control character or bytes that are not UTF-8</source>
        <translation>%1: в строке управляющий символ или байты не в UTF-8</translation>
    </message>
    <message>
        <source>%1: «%2» is not «port meter [speed]»</source>
        <translation>%1: «%2» — не «порт счётчик [скорость]»</translation>
    </message>
    <message>
        <source>%1: «%2» is no port: give COMn (n 1..%3) or a device path such as /dev/serial/by-id/…</source>
        <translation>%1: «%2» — не порт: укажите COMn (n 1..%3) или путь к устройству, например /dev/serial/by-id/…</translation>
    </message>
    <message>
        <source>%1: speed «%2»: the speeds are %3 and auto</source>
        <translation>%1: скорость «%2»: скорости: %3 и auto</translation>
    </message>
    <message>
        <source>%1: the port %2 is also on line %3</source>
        <translation>%1: порт %2 уже есть в строке %3</translation>
    </message>
    <message>
        <source>%1: the meter %2 is also on line %3</source>
        <translation>%1: счётчик %2 уже есть в строке %3</translation>
    </message>
    <message>
        <source>Line speed: 600, 1200, 2400, 4800 or 9600, or auto, the speed the port&apos;s meter last answered at (found once when none is known); one for every port, or one a port in their order (600,9600,auto). Default: the meters file&apos;s, else 600, as the Vendril program starts.</source>
        <translation>Скорость линии: 600, 1200, 2400, 4800 или 9600, либо auto — скорость, на которой счётчик порта ответил в последний раз (если она не известна, она ищется один раз); одна для всех портов или по одной на порт в их порядке (600,9600,auto). По умолчанию — из файла счётчиков, иначе 600, как при запуске программы Vendril.</translation>
    </message>
    <message>
        <source>The number of the meter on each port, in the order of the ports, for its records and the journal. Default: the meters file&apos;s, else none.</source>
        <translation>Номер счётчика на каждом порту, в порядке портов, для его записей и журнала. По умолчанию — из файла счётчиков, иначе никакого.</translation>
    </message>
    <message>
        <source>port: %1 (%2), meter %3</source>
        <translation>порт: %1 (%2), счётчик %3</translation>
    </message>
    <message>
        <source>%1: its folder cannot be made</source>
        <translation>%1: не удаётся создать его папку</translation>
    </message>
    <message>
        <source>%1: cannot be written%2</source>
        <translation>%1: не удаётся записать%2</translation>
    </message>
    <message>
        <source>warning: the speed cache has lines it cannot read (%1); they are passed over and left out when it is next written</source>
        <translation>предупреждение: в памяти скоростей есть нечитаемые строки (%1); они пропущены и при следующей записи будут опущены</translation>
    </message>
    <message>
        <source>only one of --consumption and --billing</source>
        <translation>только одно из --consumption и --billing</translation>
    </message>
    <message>
        <source>--by is for --consumption</source>
        <translation>--by — для --consumption</translation>
    </message>
    <message>
        <source>--period is for --billing</source>
        <translation>--period — для --billing</translation>
    </message>
    <message>
        <source>--%1 lists records; the consumption and billing sheets take none of it</source>
        <translation>--%1 выбирает записи; ведомости расхода и счёта его не принимают</translation>
    </message>
    <message>
        <source>--consumption needs --by day, week or month</source>
        <translation>для --consumption нужен --by day, week или month</translation>
    </message>
    <message>
        <source>--by «%1» is not day, week or month</source>
        <translation>--by «%1» — не day, week и не month</translation>
    </message>
    <message>
        <source>--billing needs --period YYYY-MM</source>
        <translation>для --billing нужен --period ГГГГ-ММ</translation>
    </message>
    <message>
        <source>--billing takes its month from --period, not --since or --until</source>
        <translation>--billing берёт месяц из --period, а не из --since или --until</translation>
    </message>
    <message>
        <source>--period «%1» is not a month (YYYY-MM)</source>
        <translation>--period «%1» — не месяц (ГГГГ-ММ)</translation>
    </message>
    <message>
        <source>The consumption sheet: per meter and period, the energy of each tariff and the total, from the readings at the period&apos;s ends.</source>
        <translation>Ведомость расхода: по каждому счётчику и периоду энергия каждого тарифа и общая, по показаниям на концах периода.</translation>
    </message>
    <message>
        <source>The consumption sheet&apos;s periods: day, week (from Monday) or month, in local time.</source>
        <translation>Периоды ведомости расхода: day (сутки), week (неделя с понедельника) или month (месяц), по местному времени.</translation>
    </message>
    <message>
        <source>The billing sheet: per meter, the registers at the start and end of --period and the energy between them.</source>
        <translation>Ведомость для счёта: по каждому счётчику показания в начале и в конце --period и энергия между ними.</translation>
    </message>
    <message>
        <source>The billing sheet&apos;s month, local time.</source>
        <translation>Месяц ведомости для счёта, по местному времени.</translation>
    </message>
    <message>
        <source>      The operation journal of every exchange with a meter; --readings --format csv
      gives the readings sheet, --consumption and --billing the energy of each
      meter. --off keeps no journal (vendril and vendrilctl).
</source>
        <translation>      Журнал операций каждого обмена со счётчиком; --readings --format csv
      даёт ведомость показаний, --consumption и --billing — энергию каждого
      счётчика. --off отключает журнал (vendril и vendrilctl).
</translation>
    </message>
    <message>
        <source>Records sent in one transaction (default %1).</source>
        <translation>Записей в одной транзакции (по умолчанию %1).</translation>
    </message>
    <message>
        <source>push takes no argument «%1»</source>
        <translation>push не принимает аргумента «%1»</translation>
    </message>
    <message>
        <source>--batch «%1» is not a number of 1..3000</source>
        <translation>--batch «%1» — не число от 1 до 3000</translation>
    </message>
    <message numerus="yes">
        <source>pushed %n record(s) before the failure</source>
        <translation>
            <numerusform>до ошибки отправлена %n запись</numerusform>
            <numerusform>до ошибки отправлено %n записи</numerusform>
            <numerusform>до ошибки отправлено %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>pushed %n record(s)</source>
        <translation>
            <numerusform>отправлена %n запись</numerusform>
            <numerusform>отправлено %n записи</numerusform>
            <numerusform>отправлено %n записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and %n newer revision(s)</source>
        <translation>
            <numerusform> и %n новая версия</numerusform>
            <numerusform> и %n новые версии</numerusform>
            <numerusform> и %n новых версий</numerusform>
        </translation>
    </message>
    <message>
        <source>Print the store&apos;s schema and its pusher&apos;s role as SQL, for the DBA.</source>
        <translation>Напечатать схему хранилища и роль отправителя в виде SQL для администратора БД.</translation>
    </message>
    <message>
        <source>Make the store and its role in the database journal.conf names, or migrate an older one; needs a user who may.</source>
        <translation>Создать хранилище и его роль в базе данных, названной в journal.conf, или обновить старое; нужен пользователь с таким правом.</translation>
    </message>
    <message>
        <source>central takes no argument «%1»</source>
        <translation>central не принимает аргумента «%1»</translation>
    </message>
    <message>
        <source>one of --print-sql and --init</source>
        <translation>нужен один из ключей --print-sql и --init</translation>
    </message>
    <message>
        <source>the central store is ready (schema version %1, role %2)</source>
        <translation>центральное хранилище готово (версия схемы %1, роль %2)</translation>
    </message>
    <message>
        <source>Send the central store that journal.conf names every record of the local journal it has not acknowledged yet, in batches of one transaction each.</source>
        <translation>Отправить в центральное хранилище, названное в journal.conf, все записи локального журнала, которые оно ещё не подтвердило, пакетами по одной транзакции.</translation>
    </message>
    <message>
        <source>Print the central store&apos;s schema and its pusher&apos;s role for the office&apos;s DBA, or make them.</source>
        <translation>Напечатать схему центрального хранилища и роль отправителя для администратора БД офиса или создать их.</translation>
    </message>
    <message>
        <source>no central store is named: %1 does not exist</source>
        <translation>центральное хранилище не названо: %1 не существует</translation>
    </message>
    <message>
        <source>%1 is refused</source>
        <translation>%1 отклонён</translation>
    </message>
    <message>
        <source>the central store cannot be reached</source>
        <translation>центральное хранилище недоступно</translation>
    </message>
    <message>
        <source>the central store refuses the login (the password comes from ~/.pgpass or the service file)</source>
        <translation>центральное хранилище отклоняет вход (пароль берётся из ~/.pgpass или файла служб)</translation>
    </message>
    <message>
        <source>the connection to the central store broke off; the next push goes on after the last batch it took</source>
        <translation>связь с центральным хранилищем прервалась; следующая отправка продолжит после последнего принятого пакета</translation>
    </message>
    <message>
        <source>the central store&apos;s server has no room for the records</source>
        <translation>на сервере центрального хранилища нет места для записей</translation>
    </message>
    <message>
        <source>the central store refuses a record; nothing of its batch was stored</source>
        <translation>центральное хранилище отклоняет запись; ничего из её пакета не сохранено</translation>
    </message>
    <message>
        <source>the central store&apos;s user lacks a right the work needs</source>
        <translation>у пользователя центрального хранилища нет нужного права</translation>
    </message>
    <message>
        <source>the database holds no central store yet (vendrilctl journal central --init, or --print-sql for its DBA)</source>
        <translation>в базе данных ещё нет центрального хранилища (vendrilctl journal central --init или --print-sql для администратора БД)</translation>
    </message>
    <message>
        <source>the central store was made by a newer program; nothing is written</source>
        <translation>центральное хранилище создано более новой программой; ничего не записано</translation>
    </message>
    <message>
        <source>the central store is of an older schema: vendrilctl journal central --init migrates it</source>
        <translation>центральное хранилище старой схемы: его обновляет vendrilctl journal central --init</translation>
    </message>
    <message>
        <source>the local journal cannot be read or written</source>
        <translation>локальный журнал не удаётся прочитать или записать</translation>
    </message>
    <message>
        <source>the central store failed</source>
        <translation>ошибка центрального хранилища</translation>
    </message>
    <message>
        <source>the line is not «name = value»</source>
        <translation>строка не вида «имя = значение»</translation>
    </message>
    <message>
        <source>unknown setting «%1» (the settings are: %2)</source>
        <translation>неизвестная настройка «%1» (настройки: %2)</translation>
    </message>
    <message>
        <source>«%1» does not belong here: the password comes from ~/.pgpass or the service file</source>
        <translation>«%1» здесь не место: пароль берётся из ~/.pgpass или файла служб</translation>
    </message>
    <message>
        <source>«%1» is given twice</source>
        <translation>«%1» задан дважды</translation>
    </message>
    <message>
        <source>«%1»: a value is text without control characters or «;»</source>
        <translation>«%1»: значение — текст без управляющих символов и «;»</translation>
    </message>
    <message>
        <source>«%1»: the port is a number of 1..65535</source>
        <translation>«%1»: порт — число от 1 до 65535</translation>
    </message>
    <message>
        <source>«%1»: the modes are disable, allow, prefer, require, verify-ca and verify-full</source>
        <translation>«%1»: режимы — disable, allow, prefer, require, verify-ca и verify-full</translation>
    </message>
    <message>
        <source>it names neither a host nor a service</source>
        <translation>в нём не назван ни хост, ни служба</translation>
    </message>
    <message>
        <source>it is not UTF-8 text of at most 64 KiB</source>
        <translation>это не текст UTF-8 размером не более 64 КиБ</translation>
    </message>
    <message>
        <source>the central store could not be reached, or refused the records</source>
        <translation>центральное хранилище недоступно или отклонило записи</translation>
    </message>
    <message>
        <source>List the records of the central store that journal.conf names instead: every journal pushed to it.</source>
        <translation>Вывести вместо этого записи центрального хранилища, названного в journal.conf: всех журналов, отправленных в него.</translation>
    </message>
    <message>
        <source>With --central: records made on this machine.</source>
        <translation>С --central: записи, сделанные на этой машине.</translation>
    </message>
    <message>
        <source>With --central: records of this technician.</source>
        <translation>С --central: записи этого техника.</translation>
    </message>
    <message>
        <source>--host and --user choose among the central store&apos;s records: with --central</source>
        <translation>--host и --user выбирают среди записей центрального хранилища: только с --central</translation>
    </message>
    <message>
        <source>--central lists the central store; --file, --prune-before, --off and --on are for a local journal</source>
        <translation>--central выводит центральное хранилище; --file, --prune-before, --off и --on — для локального журнала</translation>
    </message>
    <message>
        <source>warning: the speeds found were not kept for the next run: %1</source>
        <translation>предупреждение: найденные скорости не сохранены для следующего запуска: %1</translation>
    </message>
</context>
</TS>
