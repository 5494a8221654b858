<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>Initialization Error</source>
        <translation>Initialisierungsfehler</translation>
    </message>
    <message>
        <source>Initialization of the application failed!</source>
        <translation>Die Initialisierung der Anwendung ist fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>Providers::MenuActionProvider</name>
    <message>
        <source>&amp;Options...</source>
        <comment>In File/ and application_name/ menus</comment>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <comment>In Calls/ menu</comment>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>Outgoing Calls</source>
        <comment>In Calls/ menu</comment>
        <translation>Ausgehende Anrufe</translation>
    </message>
    <message>
        <source>Open Application</source>
        <translation>Anwendung öffnen</translation>
    </message>
</context>
<context>
    <name>StyleView</name>
    <message>
        <source>Style view</source>
        <translation>Stilansicht</translation>
    </message>
</context>
</TS>
