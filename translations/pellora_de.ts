<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv3</source>
        <translation>Diese Software verwendet Bibliotheken des FFmpeg-Projekts unter der LGPLv3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AddProgress</name>
    <message>
        <source>Adding files to the list...</source>
        <translation>Dateien werden zur Liste hinzugefügt …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Adding Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
</context>
<context>
    <name>AdvancedAudioDialog</name>
    <message>
        <source>Advanced Audio Options</source>
        <translation>Erweiterte Audio-Optionen</translation>
    </message>
    <message>
        <source>Samp. Freq:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Number of Channels:</source>
        <translation>Anzahl der Kanäle:</translation>
    </message>
    <message>
        <source>Bit Rate (kbit/s):</source>
        <translation>Bitrate (kbit/s):</translation>
    </message>
</context>
<context>
    <name>AdvancedOptionsDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AdvancedVideoDialog</name>
    <message>
        <source>Advanced Video Options</source>
        <translation>Erweiterte Video-Optionen</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Bit Rate (kbit/s):</source>
        <translation>Bitrate (kbit/s):</translation>
    </message>
    <message>
        <source>Frame Rate (fps):</source>
        <translation>Bildrate (fps):</translation>
    </message>
</context>
<context>
    <name>BatchEngine</name>
    <message>
        <source>Possibly unsupported format or incorrect conversion settings.</source>
        <translation>Möglicherweise ein nicht unterstütztes Format oder falsche Umwandlungseinstellungen.</translation>
    </message>
    <message>
        <source>Could not stop conversion process.</source>
        <translation>Der Umwandlungsprozess konnte nicht beendet werden.</translation>
    </message>
</context>
<context>
    <name>CliText</name>
    <message>
        <source>      %1 %2
          qualities: %3
</source>
        <translation>      %1 %2
          Qualitäten: %3
</translation>
    </message>
    <message>
        <source>    extensions: %1
</source>
        <translation>    Endungen: %1
</translation>
    </message>
    <message>
        <source>video codecs</source>
        <translation>Video-Codecs</translation>
    </message>
    <message>
        <source>audio codecs</source>
        <translation>Audio-Codecs</translation>
    </message>
    <message>
        <source>Output format (see --list-presets).</source>
        <translation>Ausgabeformat (siehe --list-presets).</translation>
    </message>
    <message>
        <source>Extension of the converted files.</source>
        <translation>Dateiendung der umgewandelten Dateien.</translation>
    </message>
    <message>
        <source>Video codec of the format.</source>
        <translation>Video-Codec des Formats.</translation>
    </message>
    <message>
        <source>Video quality of the codec, or Custom.</source>
        <translation>Videoqualität des Codecs, oder Custom.</translation>
    </message>
    <message>
        <source>Audio codec of the format.</source>
        <translation>Audio-Codec des Formats.</translation>
    </message>
    <message>
        <source>Audio quality of the codec, or Custom.</source>
        <translation>Audioqualität des Codecs, oder Custom.</translation>
    </message>
    <message>
        <source>Custom video bit rate, 10 to 30000 kbit/s.</source>
        <translation>Eigene Video-Bitrate, 10 bis 30000 kbit/s.</translation>
    </message>
    <message>
        <source>Custom frame rate: Default, 15, 24, 25, 30.</source>
        <translation>Eigene Bildrate: Default, 15, 24, 25, 30.</translation>
    </message>
    <message>
        <source>Custom frame size: Original, 640x480, 1280x720, ...</source>
        <translation>Eigene Bildgröße: Original, 640x480, 1280x720, …</translation>
    </message>
    <message>
        <source>Custom aspect ratio: Original, 4:3, 16:9.</source>
        <translation>Eigenes Seitenverhältnis: Original, 4:3, 16:9.</translation>
    </message>
    <message>
        <source>Custom audio bit rate, 32 to 320 kbit/s.</source>
        <translation>Eigene Audio-Bitrate, 32 bis 320 kbit/s.</translation>
    </message>
    <message>
        <source>Custom sample rate: Original, 8000 ... 96000.</source>
        <translation>Eigene Abtastrate: Original, 8000 … 96000.</translation>
    </message>
    <message>
        <source>Custom channel count: Original, 1, 2, 4, 6.</source>
        <translation>Eigene Kanalzahl: Original, 1, 2, 4, 6.</translation>
    </message>
    <message>
        <source>Folder for the converted files (default: the window&apos;s).</source>
        <translation>Ordner für die umgewandelten Dateien (Vorgabe: der des Fensters).</translation>
    </message>
    <message>
        <source>Files converted at once (default: number of cores).</source>
        <translation>Gleichzeitig umgewandelte Dateien (Vorgabe: Anzahl der Prozessorkerne).</translation>
    </message>
    <message>
        <source>Preset catalogue (default: presets.xml beside the program).</source>
        <translation>Vorlagenkatalog (Vorgabe: presets.xml neben dem Programm).</translation>
    </message>
    <message>
        <source>Descend into the folders&apos; subfolders.</source>
        <translation>Auch die Unterordner der Ordner durchsuchen.</translation>
    </message>
    <message>
        <source>Leave the video out.</source>
        <translation>Das Video weglassen.</translation>
    </message>
    <message>
        <source>Leave the audio out.</source>
        <translation>Den Ton weglassen.</translation>
    </message>
    <message>
        <source>Copy the video as it is.</source>
        <translation>Das Video unverändert kopieren.</translation>
    </message>
    <message>
        <source>Copy the audio as it is.</source>
        <translation>Den Ton unverändert kopieren.</translation>
    </message>
    <message>
        <source>Print the formats, codecs and qualities.</source>
        <translation>Die Formate, Codecs und Qualitäten ausgeben.</translation>
    </message>
    <message>
        <source>Convert nothing; print one shell command per file.</source>
        <translation>Nichts umwandeln; einen Shell-Befehl je Datei ausgeben.</translation>
    </message>
    <message>
        <source>With --print-commands: end each command with NUL.</source>
        <translation>Mit --print-commands: jeden Befehl mit NUL abschließen.</translation>
    </message>
    <message>
        <source>Write progress events as JSON Lines on standard output.</source>
        <translation>Fortschrittsereignisse als JSON Lines auf die Standardausgabe schreiben.</translation>
    </message>
    <message>
        <source>Print only failures.</source>
        <translation>Nur Fehlschläge ausgeben.</translation>
    </message>
    <message>
        <source>Converts media files with the presets of Pellora Media Converter. Options not given are taken from the window&apos;s last settings. Exit status: 0 all converted, 1 some failed, 2 usage error, 130 interrupted.</source>
        <translation>Wandelt Mediendateien mit den Vorlagen von Pellora Media Converter um. Nicht angegebene Optionen werden den letzten Einstellungen des Fensters entnommen. Rückgabewert: 0 alle umgewandelt, 1 einige fehlgeschlagen, 2 Aufruffehler, 130 unterbrochen.</translation>
    </message>
    <message>
        <source>Media files and folders.</source>
        <translation>Mediendateien und Ordner.</translation>
    </message>
    <message>
        <source>inputs...</source>
        <translation>Eingaben …</translation>
    </message>
    <message>
        <source>-0 goes with --print-commands.</source>
        <translation>-0 gehört zu --print-commands.</translation>
    </message>
    <message>
        <source>No input files or folders were given (see --help).</source>
        <translation>Es wurden keine Eingabedateien oder -ordner angegeben (siehe --help).</translation>
    </message>
    <message>
        <source>The catalogue &quot;%1&quot; is missing or cannot be read.</source>
        <translation>Der Katalog „%1“ fehlt oder kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The catalogue &quot;%1&quot; is damaged: it is not well-formed XML.</source>
        <translation>Der Katalog „%1“ ist beschädigt: Er ist kein wohlgeformtes XML.</translation>
    </message>
    <message>
        <source>The catalogue &quot;%1&quot; is damaged: it holds no formats.</source>
        <translation>Der Katalog „%1“ ist beschädigt: Er enthält keine Formate.</translation>
    </message>
    <message>
        <source>--jobs &quot;%1&quot; is not a number from 1 to %2.</source>
        <translation>--jobs „%1“ ist keine Zahl von 1 bis %2.</translation>
    </message>
    <message>
        <source>No target folder is set: give one with --target.</source>
        <translation>Kein Zielordner festgelegt: Geben Sie einen mit --target an.</translation>
    </message>
    <message>
        <source>The target folder &quot;%1&quot; cannot be made.</source>
        <translation>Der Zielordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The target folder &quot;%1&quot; cannot be written: %2.</source>
        <translation>In den Zielordner „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The encoder &quot;%1&quot; is missing or leads to no program that can be run: no commands are printed.</source>
        <translation>Der Encoder „%1“ fehlt oder führt zu keinem ausführbaren Programm: Es werden keine Befehle ausgegeben.</translation>
    </message>
    <message>
        <source>--%1 &quot;%2&quot;: there is nothing to choose here.</source>
        <translation>--%1 „%2“: Hier gibt es nichts zu wählen.</translation>
    </message>
    <message>
        <source>--%1 &quot;%2&quot; is not one of: %3.</source>
        <translation>--%1 „%2“ ist keiner dieser Werte: %3.</translation>
    </message>
    <message>
        <source>%1 of %2 files converted</source>
        <translation>%1 von %2 Dateien umgewandelt</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>, %1 refused</source>
        <translation>, %1 abgelehnt</translation>
    </message>
    <message>
        <source>, interrupted</source>
        <translation>, unterbrochen</translation>
    </message>
    <message>
        <source>started %1</source>
        <translation>begonnen: %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>umgewandelt: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>interrupted %1</source>
        <translation>unterbrochen: %1</translation>
    </message>
    <message>
        <source>%1: The file is gone; skipped.</source>
        <translation>%1: Die Datei ist verschwunden; übersprungen.</translation>
    </message>
    <message>
        <source>Folder reached again through a symbolic link (a loop), not walked again.</source>
        <translation>Ordner über einen symbolischen Link erneut erreicht (eine Schleife), nicht erneut durchsucht.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>%1 of %2 files done</source>
        <translation>%1 von %2 Dateien erledigt</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, noch %1</translation>
    </message>
    <message>
        <source>The format &quot;%1&quot; has no %2.</source>
        <translation>Das Format „%1“ hat keinen Datenstrom „%2“.</translation>
    </message>
    <message>
        <source>The custom %1 values apply only with --%1-quality Custom.</source>
        <translation>Die eigenen Werte für %1 gelten nur mit --%1-quality Custom.</translation>
    </message>
    <message>
        <source>--%1 &quot;%2&quot; is not a bit rate from %3 to %4 kbit/s.</source>
        <translation>--%1 „%2“ ist keine Bitrate von %3 bis %4 kbit/s.</translation>
    </message>
    <message>
        <source>%1: Failed: %2 See %3%4 for details.</source>
        <translation>%1: Fehlgeschlagen: %2 Einzelheiten stehen in %3%4.</translation>
    </message>
    <message>
        <source>all: keep every track, subtitle, chapter, tag and cover art the format holds; first: the encoder&apos;s choice of one stream of each kind (default: the window&apos;s).</source>
        <translation>all: jede Spur, jeden Untertitel, jedes Kapitel, jedes Tag und jedes Titelbild behalten, das das Format aufnimmt; first: die Wahl des Encoders, ein Datenstrom jeder Art (Vorgabe: die des Fensters).</translation>
    </message>
    <message>
        <source>With --watch: seconds a new file must stay unchanged (default 2).</source>
        <translation>Mit --watch: Sekunden, die eine neue Datei unverändert bleiben muss (Vorgabe 2).</translation>
    </message>
    <message>
        <source>With --watch: look at the folders every so many seconds instead of waiting for change events (network shares and FUSE mounts are polled every 5 s anyway).</source>
        <translation>Mit --watch: die Ordner alle so viele Sekunden ansehen, statt auf Änderungsmeldungen zu warten (Netzwerkfreigaben und FUSE-Einhängungen werden ohnehin alle 5 s angesehen).</translation>
    </message>
    <message>
        <source>With --watch: what becomes of a converted source: keep (default), trash, or move FOLDER.</source>
        <translation>Mit --watch: was aus einer umgewandelten Quelldatei wird: keep (behalten, Vorgabe), trash (in den Papierkorb) oder move ORDNER (verschieben).</translation>
    </message>
    <message>
        <source>Watch the folders and convert every media file there and every one that arrives, until stopped.</source>
        <translation>Die Ordner beobachten und jede Mediendatei darin und jede, die neu eintrifft, umwandeln, bis das Programm beendet wird.</translation>
    </message>
    <message>
        <source>With --watch: leave the files already there at the start alone.</source>
        <translation>Mit --watch: die beim Start schon vorhandenen Dateien nicht anrühren.</translation>
    </message>
    <message>
        <source>--new-only, --settle, --poll and --then go with --watch.</source>
        <translation>--new-only, --settle, --poll und --then gehören zu --watch.</translation>
    </message>
    <message>
        <source>--watch does not go with --print-commands or --list-presets.</source>
        <translation>--watch lässt sich nicht mit --print-commands oder --list-presets verbinden.</translation>
    </message>
    <message>
        <source>The options file &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Optionsdatei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>converted before</source>
        <translation>schon früher umgewandelt</translation>
    </message>
    <message>
        <source>failed before</source>
        <translation>schon früher fehlgeschlagen</translation>
    </message>
    <message>
        <source>not media</source>
        <translation>keine Mediendatei</translation>
    </message>
    <message>
        <source>gone</source>
        <translation>verschwunden</translation>
    </message>
    <message>
        <source>skipped %1</source>
        <translation>übersprungen: %1</translation>
    </message>
    <message>
        <source>%1 every %2 s</source>
        <translation>%1 alle %2 s</translation>
    </message>
    <message>
        <source>%1: %2 sends no change events</source>
        <translation>%1: %2 meldet keine Änderungen</translation>
    </message>
    <message>
        <source>watching %1 (%2)</source>
        <translation>beobachtet: %1 (%2)</translation>
    </message>
    <message>
        <source>arrived %1</source>
        <translation>eingetroffen: %1</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>übersprungen: %1 (%2)</translation>
    </message>
    <message>
        <source>trashed %1 -&gt; %2</source>
        <translation>in den Papierkorb verschoben: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>moved %1 -&gt; %2</source>
        <translation>verschoben: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>%1: kept: %2</source>
        <translation>%1: behalten: %2</translation>
    </message>
    <message>
        <source>%1: The folder is gone; it is watched for until it is back.</source>
        <translation>%1: Der Ordner ist verschwunden; es wird gewartet, bis er wieder da ist.</translation>
    </message>
    <message>
        <source>%1: The folder is back and watched again.</source>
        <translation>%1: Der Ordner ist wieder da und wird wieder beobachtet.</translation>
    </message>
    <message>
        <source>converted files are remembered in %1</source>
        <translation>umgewandelte Dateien werden in %1 vermerkt</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>--%1 &quot;%2&quot; is not a number of seconds from 0 to %3.</source>
        <translation>--%1 „%2“ ist keine Sekundenzahl von 0 bis %3.</translation>
    </message>
    <message>
        <source>--%1 &quot;%2&quot; is not a number of seconds from just over 0 to %3.</source>
        <translation>--%1 „%2“ ist keine Sekundenzahl von knapp über 0 bis %3.</translation>
    </message>
    <message>
        <source>--then &quot;%1&quot; is not keep, trash or move FOLDER.</source>
        <translation>--then „%1“ ist weder keep noch trash noch move ORDNER.</translation>
    </message>
    <message>
        <source>--then move needs the folder to move to.</source>
        <translation>--then move braucht den Ordner, in den verschoben wird.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder: --watch watches folders.</source>
        <translation>„%1“ ist kein Ordner: --watch beobachtet Ordner.</translation>
    </message>
    <message>
        <source>%1: left out of the printed command: %2.</source>
        <translation>%1: im ausgegebenen Befehl weggelassen: %2.</translation>
    </message>
</context>
<context>
    <name>ConversionSettingsPanel</name>
    <message>
        <source>Conversion Settings:</source>
        <translation>Umwandlungseinstellungen:</translation>
    </message>
    <message>
        <source>Conversion Settings</source>
        <translation>Umwandlungseinstellungen</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>File extension</source>
        <translation>Dateiendung</translation>
    </message>
    <message>
        <source>Target folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Output format:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>File extension:</source>
        <translation>Dateiendung:</translation>
    </message>
    <message>
        <source>Target folder:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Output video stream</source>
        <translation>Videospur ausgeben</translation>
    </message>
    <message>
        <source>Copy video stream (do not recompress)</source>
        <translation>Videospur kopieren (nicht neu komprimieren)</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>Video-Codec</translation>
    </message>
    <message>
        <source>Video codec:</source>
        <translation>Video-Codec:</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Video quality:</source>
        <translation>Videoqualität:</translation>
    </message>
    <message>
        <source>Advanced video options</source>
        <translation>Erweiterte Video-Optionen</translation>
    </message>
    <message>
        <source>Output audio stream</source>
        <translation>Tonspur ausgeben</translation>
    </message>
    <message>
        <source>Copy audio stream (do not recompress)</source>
        <translation>Tonspur kopieren (nicht neu komprimieren)</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>Audio-Codec</translation>
    </message>
    <message>
        <source>Audio codec:</source>
        <translation>Audio-Codec:</translation>
    </message>
    <message>
        <source>Audio quality</source>
        <translation>Audioqualität</translation>
    </message>
    <message>
        <source>Audio quality:</source>
        <translation>Audioqualität:</translation>
    </message>
    <message>
        <source>Advanced audio options</source>
        <translation>Erweiterte Audio-Optionen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Choose target folder...</source>
        <translation>Zielordner wählen …</translation>
    </message>
    <message>
        <source>Keep all tracks, subtitles, chapters, tags and cover art</source>
        <translation>Alle Spuren, Untertitel, Kapitel, Tags und Titelbilder behalten</translation>
    </message>
</context>
<context>
    <name>FolderWatch</name>
    <message>
        <source>inotify cannot be used (%1): give --poll to poll the folders instead.</source>
        <translation>inotify kann nicht verwendet werden (%1): Geben Sie --poll an, um die Ordner stattdessen regelmäßig anzusehen.</translation>
    </message>
</context>
<context>
    <name>InotifyFolders</name>
    <message>
        <source>The system&apos;s limit of inotify watches is reached: &quot;%1&quot; is not watched (raise fs.inotify.max_user_watches).</source>
        <translation>Die Grenze des Systems für inotify-Überwachungen ist erreicht: „%1“ wird nicht beobachtet (erhöhen Sie fs.inotify.max_user_watches).</translation>
    </message>
</context>
<context>
    <name>ListRefusals</name>
    <message>
        <source>File is already in list.
<byte value="xd"/></source>
        <translation>Die Datei ist schon in der Liste.
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Could not recognize file format.
<byte value="xd"/></source>
        <translation>Das Dateiformat wurde nicht erkannt.
<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>No target folder is set.
<byte value="xd"/>Choose the folder for the converted files and press Start again.</source>
        <translation>Kein Zielordner festgelegt.
<byte value="xd"/>Wählen Sie den Ordner für die umgewandelten Dateien und drücken Sie erneut auf Start.</translation>
    </message>
    <message>
        <source>A conversion is running.
<byte value="xd"/>Stop it and close the window?</source>
        <translation>Eine Umwandlung läuft.
<byte value="xd"/>Sie beenden und das Fenster schließen?</translation>
    </message>
</context>
<context>
    <name>MediaListCommands</name>
    <message>
        <source>Select Files To Convert...</source>
        <translation>Dateien zum Umwandeln auswählen …</translation>
    </message>
    <message>
        <source>Any file (*.*) (*)</source>
        <translation>Alle Dateien (*.*) (*)</translation>
    </message>
    <message>
        <source>1 file was skipped because it is not a media file.</source>
        <translation>1 Datei wurde übersprungen, weil sie keine Mediendatei ist.</translation>
    </message>
    <message>
        <source>%1 files were skipped because they are not media files.</source>
        <translation>%1 Dateien wurden übersprungen, weil sie keine Mediendateien sind.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Looking for files in the dropped folders...</source>
        <translation>Dateien in den abgelegten Ordnern werden gesucht …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Adding Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
</context>
<context>
    <name>MediaListModel</name>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File size (bytes)</source>
        <translation>Dateigröße (Bytes)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Duration (hh:mm:ss)</source>
        <translation>Dauer (hh:mm:ss)</translation>
    </message>
</context>
<context>
    <name>MediaListPanel</name>
    <message>
        <source>Media To Convert:</source>
        <translation>Umzuwandelnde Medien:</translation>
    </message>
    <message>
        <source>Media To Convert</source>
        <translation>Umzuwandelnde Medien</translation>
    </message>
    <message>
        <source>Media list</source>
        <translation>Medienliste</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview picture</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>No preview available.
<byte value="xd"/>
<byte value="xd"/>Double click on media file in list to show the preview.</source>
        <translation>Keine Vorschau verfügbar.
<byte value="xd"/>
<byte value="xd"/>Doppelklicken Sie auf eine Mediendatei in der Liste, um die Vorschau zu zeigen.</translation>
    </message>
    <message>
        <source>Preview status</source>
        <translation>Vorschaustatus</translation>
    </message>
    <message>
        <source>Sound only</source>
        <translation>Nur Ton</translation>
    </message>
    <message>
        <source>Play preview</source>
        <translation>Vorschau abspielen</translation>
    </message>
    <message>
        <source>Pause preview</source>
        <translation>Vorschau anhalten</translation>
    </message>
    <message>
        <source>Stop preview</source>
        <translation>Vorschau beenden</translation>
    </message>
    <message>
        <source>Preview position</source>
        <translation>Vorschauposition</translation>
    </message>
</context>
<context>
    <name>ProgressPanel</name>
    <message>
        <source>Converting: %1</source>
        <translation>Umwandlung: %1</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Not started.</source>
        <translation>Nicht gestartet.</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Current progress</source>
        <translation>Aktueller Fortschritt</translation>
    </message>
    <message>
        <source>Current progress:</source>
        <translation>Aktueller Fortschritt:</translation>
    </message>
    <message>
        <source>Overall progress</source>
        <translation>Gesamtfortschritt</translation>
    </message>
    <message>
        <source>Overall progress:</source>
        <translation>Gesamtfortschritt:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Simultaneous conversions</source>
        <translation>Gleichzeitige Umwandlungen</translation>
    </message>
    <message>
        <source>Simultaneous conversions:</source>
        <translation>Gleichzeitige Umwandlungen:</translation>
    </message>
    <message>
        <source>%1 - %2 left</source>
        <translation>%1 - noch %2</translation>
    </message>
</context>
<context>
    <name>RunNotifier</name>
    <message>
        <source>Conversion finished with errors</source>
        <translation>Umwandlung mit Fehlern beendet</translation>
    </message>
    <message>
        <source>Conversion interrupted</source>
        <translation>Umwandlung unterbrochen</translation>
    </message>
    <message>
        <source>Conversion completed successfully</source>
        <translation>Umwandlung erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>1 file converted.</source>
        <translation>1 Datei umgewandelt.</translation>
    </message>
    <message>
        <source>%1 files converted.</source>
        <translation>%1 Dateien umgewandelt.</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Errors occured during conversion.
<byte value="xd"/></source>
        <translation>Bei der Umwandlung sind Fehler aufgetreten.
<byte value="xd"/></translation>
    </message>
    <message>
        <source>
<byte value="xd"/>The failed files are left in list.
<byte value="xd"/>See PelloraMediaConverter.log file in target folder for details.</source>
        <translation>
<byte value="xd"/>Die fehlgeschlagenen Dateien bleiben in der Liste.
<byte value="xd"/>Einzelheiten stehen in der Datei PelloraMediaConverter.log im Zielordner.</translation>
    </message>
    <message>
        <source>Warning!!!</source>
        <translation>Warnung!!!</translation>
    </message>
    <message>
        <source>Finished with errors.</source>
        <translation>Mit Fehlern beendet.</translation>
    </message>
    <message>
        <source>Conversion has been completed successfully.</source>
        <translation>Die Umwandlung wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Congratulations!!!</source>
        <translation>Herzlichen Glückwunsch!!!</translation>
    </message>
    <message>
        <source>Completed successfully.</source>
        <translation>Erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Conversion has been interrupted.
<byte value="xd"/>The target file(s) may be unplayable.</source>
        <translation>Die Umwandlung wurde unterbrochen.
<byte value="xd"/>Die Zieldatei(en) lassen sich womöglich nicht abspielen.</translation>
    </message>
    <message>
        <source>Interrupted.</source>
        <translation>Unterbrochen.</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Failed: </source>
        <translation>Fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;: %2</source>
        <translation>Daten für „%1“ konnten nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>the key is open for reading only</source>
        <translation>der Schlüssel ist nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>a key of that name exists</source>
        <translation>ein Schlüssel dieses Namens existiert</translation>
    </message>
    <message>
        <source>the settings file would grow beyond %1 bytes</source>
        <translation>die Einstellungsdatei würde größer als %1 Bytes</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>sie ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>not valid JSON: %1 at offset %2</source>
        <translation>kein gültiges JSON: %1 an Position %2</translation>
    </message>
    <message>
        <source>its top level is not a JSON object</source>
        <translation>ihre oberste Ebene ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2). The default settings are used and the file is left as it is.</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht gelesen werden (%2). Es gelten die Standardeinstellungen, und die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2). It was kept as &quot;%3&quot; and the default settings are used.</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht gelesen werden (%2). Sie wurde als „%3“ aufbewahrt, und es gelten die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read (%2) and could not be set aside (%3). The default settings are used and the file is left as it is.</source>
        <translation>Die Einstellungsdatei „%1“ konnte nicht gelesen werden (%2) und auch nicht beiseitegelegt werden (%3). Es gelten die Standardeinstellungen, und die Datei bleibt, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>SourceAfterSuccess</name>
    <message>
        <source>The converted file is missing or empty.</source>
        <translation>Die umgewandelte Datei fehlt oder ist leer.</translation>
    </message>
    <message>
        <source>The converted file is not media.</source>
        <translation>Die umgewandelte Datei ist keine Mediendatei.</translation>
    </message>
    <message>
        <source>The converted file is shorter than its source (%1 s of %2 s).</source>
        <translation>Die umgewandelte Datei ist kürzer als ihre Quelle (%1 s von %2 s).</translation>
    </message>
    <message>
        <source>It could not be moved to the trash: %1.</source>
        <translation>Sie konnte nicht in den Papierkorb verschoben werden: %1.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be made.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>It could not be moved to &quot;%1&quot;: %2.</source>
        <translation>Sie konnte nicht nach „%1“ verschoben werden: %2.</translation>
    </message>
</context>
<context>
    <name>StreamPlan</name>
    <message numerus="yes">
        <source>%n video track(s) (%1 holds one)</source>
        <translation>
            <numerusform>%n Videospur (%1 nimmt nur eine auf)</numerusform>
            <numerusform>%n Videospuren (%1 nimmt nur eine auf)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n audio track(s) (%1 holds one)</source>
        <translation>
            <numerusform>%n Tonspur (%1 nimmt nur eine auf)</numerusform>
            <numerusform>%n Tonspuren (%1 nimmt nur eine auf)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n subtitle track(s) (%1 holds none of their kind)</source>
        <translation>
            <numerusform>%n Untertitelspur (%1 nimmt keine dieser Art auf)</numerusform>
            <numerusform>%n Untertitelspuren (%1 nimmt keine dieser Art auf)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n subtitle track(s) (%1 holds none)</source>
        <translation>
            <numerusform>%n Untertitelspur (%1 nimmt keine auf)</numerusform>
            <numerusform>%n Untertitelspuren (%1 nimmt keine auf)</numerusform>
        </translation>
    </message>
    <message>
        <source>cover art (%1 holds none)</source>
        <translation>Titelbild (%1 nimmt keines auf)</translation>
    </message>
    <message numerus="yes">
        <source>%n cover(s) (%1 takes it only from a file)</source>
        <translation>
            <numerusform>%n Titelbild (%1 nimmt es nur aus einer Datei auf)</numerusform>
            <numerusform>%n Titelbilder (%1 nimmt sie nur aus einer Datei auf)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cover(s) (%1 holds none of its kind)</source>
        <translation>
            <numerusform>%n Titelbild (%1 nimmt keines dieser Art auf)</numerusform>
            <numerusform>%n Titelbilder (%1 nimmt keine dieser Art auf)</numerusform>
        </translation>
    </message>
    <message>
        <source>cover art (%1 takes it only from a file)</source>
        <translation>Titelbild (%1 nimmt es nur aus einer Datei auf)</translation>
    </message>
    <message>
        <source>cover art (%1 holds none of its kind)</source>
        <translation>Titelbild (%1 nimmt keines dieser Art auf)</translation>
    </message>
    <message numerus="yes">
        <source>%n further cover(s) (%1 holds one)</source>
        <translation>
            <numerusform>%n weiteres Titelbild (%1 nimmt nur eines auf)</numerusform>
            <numerusform>%n weitere Titelbilder (%1 nimmt nur eines auf)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attachment(s) (%1 holds none)</source>
        <translation>
            <numerusform>%n Anhang (%1 nimmt keine auf)</numerusform>
            <numerusform>%n Anhänge (%1 nimmt keine auf)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapter(s) (%1 holds none)</source>
        <translation>
            <numerusform>%n Kapitel (%1 nimmt keine auf)</numerusform>
            <numerusform>%n Kapitel (%1 nimmt keine auf)</numerusform>
        </translation>
    </message>
    <message>
        <source>tags (%1 holds none)</source>
        <translation>Tags (%1 nimmt keine auf)</translation>
    </message>
    <message>
        <source>left out: %1</source>
        <translation>weggelassen: %1</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>WatchState</name>
    <message>
        <source>The state file &quot;%1&quot; cannot be read: %2; what was converted before may be converted again.</source>
        <translation>Die Statusdatei „%1“ kann nicht gelesen werden: %2; schon Umgewandeltes wird womöglich erneut umgewandelt.</translation>
    </message>
    <message>
        <source>The state file &quot;%1&quot; is damaged and was kept as &quot;%2&quot;; what was converted before may be converted again.</source>
        <translation>Die Statusdatei „%1“ ist beschädigt und wurde als „%2“ aufbewahrt; schon Umgewandeltes wird womöglich erneut umgewandelt.</translation>
    </message>
    <message>
        <source>The state file &quot;%1&quot; cannot be written: %2.</source>
        <translation>In die Statusdatei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
</TS>
