<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Localizable</name>
    <message>
        <source>Add Photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Photo Library</source>
        <translation>Fotomediathek</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Settings cannot be saved to %1. Changes apply until Kestrelpad quits.</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden. Änderungen gelten, bis Kestrelpad beendet wird.</translation>
    </message>
</context>
</TS>
