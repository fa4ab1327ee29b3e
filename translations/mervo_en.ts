<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>mervo::LanguageDispatcher</name>
    <message>
        <location filename="../module/language_dispatcher.cpp" line="35"/>
        <source>Espanhol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <location filename="../module/language_dispatcher.cpp" line="36"/>
        <source>Inglês</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../module/language_dispatcher.cpp" line="37"/>
        <source>Português</source>
        <translation>Portuguese</translation>
    </message>
</context>
</TS>
