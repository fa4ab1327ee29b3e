<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ExportLayout</name>
    <message>
        <source>Campo %1 não encontrado no comando SQL do layout.</source>
        <translation>Campo %1 no encontrado en el comando SQL del layout.</translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de Etiqueta (%1) no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 203 dpi del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 300 dpi del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 600 dpi del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención Problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
</context>
<context>
    <name>LayoutPrinter</name>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del Layout Informado(%1)!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão %1.</source>
        <translation>No fue posible crear el archivo de impresión %1.</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El Layout Informado(%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
        <translation>Etiqueta no impresa, haga el pesaje nuevamente.Layout (%1) ! Parámetros: </translation>
    </message>
    <message>
        <source>Total parametros: %1</source>
        <translation>Total parámetros: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de impressão %1.</source>
        <translation>No fue posible grabar el archivo de impresión %1.</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
        <translation>Error al Imprimir Etiqueta. ¡Verifique el Lay-Out de Impresión !</translation>
    </message>
</context>
<context>
    <name>LayoutStatement</name>
    <message>
        <source>O comando SQL do layout deve ser uma consulta (SELECT ou WITH).</source>
        <translation>El comando SQL del layout debe ser una consulta (SELECT o WITH).</translation>
    </message>
</context>
<context>
    <name>PrinterOutput</name>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir conexión con el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al acceder al archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al leer el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>¡Problemas al cerrar la conexión con la impresora !</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !<byte value="xd"/>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>¡Impresora Predeterminada no encontrada !<byte value="xd"/>¡Si no existe impresora Predeterminada instale una o use impresión directa al puerto de la Impresora seleccionando por ejemplo el puerto &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>¡Problemas al agregar la impresión a la cola de Impresión!<byte value="xd"/><byte value="xd"/>Código Técnico del Error =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>¡Problemas al transferir datos de la impresión a la cola de Impresión!<byte value="xd"/><byte value="xd"/>Código Técnico del Error =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>¡Problemas al programar la impresión en la cola de Impresión!<byte value="xd"/><byte value="xd"/>Código Técnico del Error =&gt; %1</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Abrir</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-&amp;Cerrar</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Etiqueta Trazabilidad</translation>
    </message>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Etiqueta Reproceso</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando Pesaje</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Número Lote</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Esperando Pesaje ...</translation>
    </message>
    <message>
        <source>Balança desconectada</source>
        <translation>Balanza desconectada</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor/Bal</source>
        <translation>Lector/Bal</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Espécie</source>
        <comment>cattle species column</comment>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>Se leyeron %1 etiquetas. ¡Pero se informaron %2 piezas en la percha!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>¡Cancele la operación o complete la lectura!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>¡Debe confirmar en el botón &quot;OK&quot; o cancelar el proceso en el botón &quot;Cancela&quot; para salir de esta pantalla!</translation>
    </message>
</context>
<context>
    <name>mervo::DataQuery</name>
    <message>
        <source>Registro alterado ou excluído por outro usuário.</source>
        <translation>Registro modificado o borrado por otro usuario.</translation>
    </message>
</context>
<context>
    <name>mervo::Database</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato no válido!</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados não está aberta.</source>
        <translation>La conexión con la base de datos no está abierta.</translation>
    </message>
    <message>
        <source>Um comando SQL por vez: %1</source>
        <translation>Un comando SQL a la vez: %1</translation>
    </message>
    <message>
        <source>Parâmetro %1 sem valor.</source>
        <translation>Parámetro %1 sin valor.</translation>
    </message>
    <message>
        <source>Campo %1 não encontrado.</source>
        <translation>Campo %1 no encontrado.</translation>
    </message>
    <message>
        <source>Não há dados para abrir outra conexão com o banco de dados.</source>
        <translation>No hay datos para abrir otra conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Senha ausente ou inválida para o papel %1.</source>
        <translation>Contraseña ausente o no válida para el rol %1.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. O trabalho em andamento não foi gravado; repita a operação.</source>
        <translation>Se perdió la conexión con la base de datos. El trabajo en curso no fue grabado; repita la operación.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Repita a operação.</source>
        <translation>Se perdió la conexión con la base de datos. Repita la operación.</translation>
    </message>
    <message>
        <source>Esta tarefa em segundo plano não abriu a sua própria conexão com o banco de dados.</source>
        <translation>Esta tarea en segundo plano no abrió su propia conexión con la base de datos.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Tente novamente em instantes.</source>
        <translation>Sin conexión con la base de datos. Intente nuevamente en unos instantes.</translation>
    </message>
    <message>
        <source>Um comando falhou dentro da transação; nada foi gravado.</source>
        <translation>Un comando falló dentro de la transacción; no se grabó nada.</translation>
    </message>
    <message>
        <source>Parâmetro %1 não encontrado.</source>
        <translation>Parámetro %1 no encontrado.</translation>
    </message>
    <message>
        <source>Valor inválido para o parâmetro %1: %2</source>
        <translation>Valor inválido para el parámetro %1: %2</translation>
    </message>
    <message>
        <source>A gravação da pesagem exige uma transação aberta.</source>
        <translation>La grabación del pesaje exige una transacción abierta.</translation>
    </message>
</context>
<context>
    <name>mervo::EnvioArquivosGrf</name>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo %1</source>
        <translation>FALLA: Acceso denegado. Archivo %1</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FALLA: %1. Archivo %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Falló</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>¡Envío concluido con fallas, verifique e intente de nuevo!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>¡Envío concluido!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>ÉXITO: Archivo %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>¡Enviado con éxito!</translation>
    </message>
</context>
<context>
    <name>mervo::EstornoEtiquetaLida</name>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>¡Etiqueta no encontrada!</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira %1.</source>
        <translation>La etiqueta leída pertenece al gancho %1.</translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>¡Para revertir informe la etiqueta del gancho!</translation>
    </message>
</context>
<context>
    <name>mervo::Etiqueta</name>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de Barras Inválido!</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras inválido!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>¡Etiqueta Inválida!</translation>
    </message>
    <message>
        <source>O código %1 não cabe nos três dígitos do número da caixa!</source>
        <translation>¡El código %1 no cabe en los tres dígitos del número de la caja!</translation>
    </message>
</context>
<context>
    <name>mervo::ExceptionGuard</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>mervo::GeradorEtiqueta</name>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Etiquetas : 1 de %1</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Etiquetas Impresas: %1 de %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>¡Problemas con la impresión de la Etiqueta Pallet!</translation>
    </message>
    <message>
        <source>Não foi possível gerar o número da caixa! A etiqueta não foi impressa.</source>
        <translation>¡No fue posible generar el número de la caja! La etiqueta no fue impresa.</translation>
    </message>
    <message>
        <source>Problemas ao gerar Etiqueta Testeira! </source>
        <translation>¡Problemas al generar la Etiqueta Testeira! </translation>
    </message>
</context>
<context>
    <name>mervo::LanguageDispatcher</name>
    <message>
        <source>Espanhol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Inglês</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Portugués</translation>
    </message>
</context>
<context>
    <name>mervo::LookupWindow</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
</context>
<context>
    <name>mervo::ModuleLifetime</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Entrada de Producción</translation>
    </message>
    <message>
        <source>A conexão entregue pelo sistema não está aberta. Entre no sistema novamente.</source>
        <translation>La conexión entregada por el sistema no está abierta. Ingrese al sistema nuevamente.</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la de este equipo.</translation>
    </message>
</context>
<context>
    <name>mervo::PacotesGrf</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un paquete con archivo!</translation>
    </message>
</context>
<context>
    <name>mervo::PortRoutines</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.
¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2&quot;
%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2&quot;
%3</translation>
    </message>
    <message>
        <source>Leitor Serial parametrizado &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El lector serie configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; configurada com 1,5 bits de parada, que este sistema não aceita. Verifique a parametrização.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; tiene 1,5 bits de parada, que este sistema no acepta. Verifique la configuración.</translation>
    </message>
</context>
<context>
    <name>mervo::SessaoEstacao</name>
    <message>
        <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡Es necesario configurar la IP de la Balanza en Parámetros de Producción!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. ¡Es necesario configurar el puerto del Lector en Parámetros de Producción!</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Entrada del Deshuese - Código de Barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>&apos;%1&apos; no es un valor entero válido.</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>¡El Producto %1 no está registrado como Materia Prima en la OP %2! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>¡Este Producto no está registrado como Materia Prima en la OP %1! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>¡Este Producto no pertenece a la Familia %1 o no es el producto seleccionado en la Orden de Producción!</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>¡Este Lote no pertenece a la Familia %1!</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar continuidade ao processo!</source>
        <translation>¡No existe rango registrado para la especie seleccionada! ¡Regístrelo antes de continuar el proceso!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No hay balanzas configuradas. Por favor verifique.</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>Operação não permitida.<byte value="xd"/> A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation>Operación no permitida.<byte value="xd"/> ¡La etiqueta leída pertenece al Gancho %1 !</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! ¡Esta etiqueta es de origen &quot;Devolución&quot; y la misma se encuentra abierta! ¡Es necesario concluir la Devolución para efectuar la salida de esta etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta lida não possui o Rastreio informado !</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída no posee el Rastreo informado !</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>¡Operación no permitida! ¡El rastreo de la Orden de Producción diverge del rastreo de la etiqueta leída ( %1 ) !</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>¡Esta etiqueta de cuarteo solo puede leerse en la opción Lector/Balanza!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!<byte value="xd"/>O lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!</source>
        <translation>¡No está permitido grabar el SIF %1!<byte value="xd"/>¡El lote de Materia Prima %2, de la Orden de Producción %3 pertenece al SIF %4!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>¡Etiqueta Inexistente!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>¡Etiqueta ya leída en el Deshuese!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Producto con fecha de validez vencida (%1) dentro de este Pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>¡Operación no permitida! ¡Producto con fecha de validez vencida (%1)! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! ¡Este producto fue bloqueado por el proceso de Bloqueo Producción dentro de este Pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>Esta etiqueta posee entrada de Recepción Física (%1) y la materia prima informada está con la ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>Esta etiqueta no posee entrada de Recepción Física y la materia prima está con la Recepción ( %1) </translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>¡La etiqueta leída no fue localizada en el sistema!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>¡Atención, el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>¡Este Producto no está registrado como Materia Prima en ninguna de las OP Activas! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!</source>
        <translation>¡Operación no permitida! ¡En la OP %1 se indicó que la Materia Prima %2 debe ser del tipo sobrante de producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!</source>
        <translation>¡Operación no permitida! ¡La etiqueta leída es de sobrante de producción y en la OP %1 se indicó que la Materia Prima %2 debe ser de producción normal!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>¡Operación no Permitida! La Cantidad de Piezas de la Etiqueta es mayor que la Cantidad Máxima Configurada en los Parámetros de Producción.</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>¡Fecha de Faena leída(%1) diferente de la Materia Prima informada en la OP!</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>¡El valor de la tara de la carretilla no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>¡El valor de la tara del gancho no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
        <translation>¡Está iniciada la lectura de Etiquetas de Trazabilidad!</translation>
    </message>
    <message>
        <source>Termine esse processo para poder alterar a gancheira!</source>
        <translation>¡Termine ese proceso para poder cambiar el gancho!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>¡La tara del Gancho fue fijada en los parámetros con el valor actual de acuerdo con el producto informado!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara del Gancho fue fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>¡La tara de la Carretilla fue fijada en los parámetros con el valor actual!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>¡El producto no tiene tara de balancín registrada!</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!</source>
        <translation>¡Existen %1 Etiquetas de Trazabilidad leídas!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser %1!</source>
        <translation>¡La cantidad mínima debe ser %1!</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>¡Operación no permitida! ¡Orden de Producción ya concluida! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>¡Operación no permitida! ¡Lea la etiqueta antes de realizar el pesaje! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>¡Es necesario informar la forma de entrada Lector/Balanza para leer una etiqueta de terceros con producto compuesto!</translation>
    </message>
    <message>
        <source>Informe a &quot;Forma de Entrada&quot; para continuar !</source>
        <translation>¡Informe la &quot;Forma de Entrada&quot; para continuar!</translation>
    </message>
    <message>
        <source>Produto não permitido!<byte value="xd"/>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>¡Producto no permitido!<byte value="xd"/>El lote de materia prima %1 de la Orden de Producción %2 está relacionado con la recepción [%3] y este producto no fue recibido!</translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>El Producto %1 no pertenece a la Familia %2</translation>
    </message>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>¡Operación no permitida! ¡Cantidad de piezas agotada! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>¡Es necesario informar el Lote!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lote inexistente o no permitido para el usuario o la Especie de Ganado. ¡Verifique el Registro de Lote!</translation>
    </message>
    <message>
        <source>Peso Inválido !!!</source>
        <translation>¡Peso Inválido!</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>¡Peso Inválido! %1 por debajo del peso mínimo %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>¡Peso Inválido! %1 por encima del peso máximo %2</translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>O produto %1 não tem dias de validade no cadastro: a validade da caixa quarteada não pode ser calculada.</source>
        <translation>El producto %1 no tiene días de validez en el registro: no se puede calcular la validez de la caja cuarteada.</translation>
    </message>
    <message>
        <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
        <translation>¡El valor de la tara del producto no puede ser menor que cero! ¡Verifique en el registro del producto los embalajes registrados, embalaje individual y colectivo!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
        <translation>Lote informado no permitido para el usuario o la Especie de Ganado código %1. ¡Verifique el registro de permisos del Lote y Especies de Ganado!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1.</source>
        <translation>Lote informado no permitido para el usuario o la Especie de Ganado código %1.</translation>
    </message>
    <message>
        <source>O produto %1 - %2 não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation>¡El producto %1 - %2 no pertenece a la familia del Trasero! ¡Verifique los Parámetros de Rendimiento!</translation>
    </message>
    <message>
        <source>O produto %1 - %2 não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation>¡El producto %1 - %2 no pertenece a la familia de la PA! ¡Verifique los Parámetros de Rendimiento!</translation>
    </message>
    <message>
        <source>O produto %1 - %2 não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation>¡El producto %1 - %2 no pertenece a la familia del Delantero! ¡Verifique los Parámetros de Rendimiento!</translation>
    </message>
    <message>
        <source>Produto não permitido porque não pertence à Família %1!</source>
        <translation>¡Producto no permitido porque no pertenece a la Familia %1!</translation>
    </message>
    <message>
        <source>Esta etiqueta ja foi expedida no sistema!!</source>
        <translation>¡Esta etiqueta ya fue expedida en el sistema!</translation>
    </message>
    <message>
        <source>Peso digitado inválido: &quot;%1&quot;! Informe o peso em quilos, com vírgula ou ponto decimal.</source>
        <translation>¡Peso digitado inválido: &quot;%1&quot;! Informe el peso en kilos, con coma o punto decimal.</translation>
    </message>
    <message>
        <source>Descarte as etiquetas impressas desta pesagem: %1.</source>
        <translation>Descarte las etiquetas impresas de este pesaje: %1.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação, mas a pesagem foi gravada (%1). Não repita a pesagem.</source>
        <translation>La conexión con la base de datos se cayó durante la grabación, pero el pesaje fue grabado (%1). No repita el pesaje.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação e a pesagem não foi gravada.</source>
        <translation>La conexión con la base de datos se cayó durante la grabación y el pesaje no fue grabado.</translation>
    </message>
    <message>
        <source>Não foi possível saber se a pesagem (%1) foi gravada: confira a lista de pesagens antes de repetir.</source>
        <translation>No fue posible saber si el pesaje (%1) fue grabado: revise la lista de pesajes antes de repetir.</translation>
    </message>
    <message>
        <source>caixa %1</source>
        <translation>caja %1</translation>
    </message>
    <message>
        <source>pesagem nº %1</source>
        <translation>pesaje nº %1</translation>
    </message>
    <message>
        <source>Esta pesagem já foi estornada!</source>
        <translation>¡Este pesaje ya fue anulado!</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>¡Etiqueta de gancho no encontrada en este pesaje!</translation>
    </message>
    <message>
        <source>Etiquetas da gancheira estornadas: %1; não estornadas: %2.</source>
        <translation>Etiquetas del gancho anuladas: %1; no anuladas: %2.</translation>
    </message>
    <message>
        <source>Gancheira %1: etiquetas estornadas: %2; não estornadas: %3.</source>
        <translation>Gancho %1: etiquetas anuladas: %2; no anuladas: %3.</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>¿Desea anular el último pesaje?</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>Esta etiqueta está en el gancho %1. Se anularán todas las etiquetas de este gancho.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>Es necesario configurar el Layout de Etiqueta en el registro Destino de Faena!!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>Es necesario configurar el Layout de Etiqueta en el Registro de Línea de Producción!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Layout (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) não encontrado no SQL do Layout de Etiqueta (%2).</source>
        <translation>Parámetro (%1) no encontrado en el SQL del Layout de Etiqueta (%2).</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no Encontrado!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>¡No hay más Etiqueta(s) para leer en esta O.P. Por favor verifique!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>¡Operación no permitida!<byte value="xd"/>¡No se generó Cuarteo para esta Etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>¡Operación no permitida!<byte value="xd"/>¡Para leer etiqueta de Trazabilidad es necesario informar la forma de entrada &quot;Lector y Balanza&quot;!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!<byte value="xd"/>CodBar deve ter 16 posições!</source>
        <translation>¡Código de Barras Inválido!<byte value="xd"/>¡CodBar debe tener 16 posiciones!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>¡Código de Barras con Origen (%1) Inválido!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>¡Código de Barras con Media Res (%1) Inválida!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>¡Registro de Faena(%1) Inválido!</translation>
    </message>
    <message>
        <source>A Etiqueta já foi lida!</source>
        <translation>¡La Etiqueta ya fue leída!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>¡Etiqueta ya Leída!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>¡Registro de Faena (%1) no encontrado!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal para esta etiqueta leída!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>¡Operación no permitida!<byte value="xd"/>¡Esta etiqueta pertenece a la faena de &quot;%1&quot;, diferente de la fecha de faena informada en el lote &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
        <translation>¡Ya se leyeron todas las %1 etiquetas informadas en la Percha!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Pese el Producto o aumente la cantidad de Piezas de la Percha.</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>¡Operación no permitida! ¡Producto no configurado para movimentación de la producción con Etiqueta!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>¡Etiqueta no localizada en el stock!</translation>
    </message>
    <message>
        <source>O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!</source>
        <translation>¡El Lote (%1) Secuencia ( %2 ) de este Producto no está registrado en la Materia Prima de la OP %3! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1</source>
        <translation>¡Operación no Permitida! Existe más de una OP Activa para la Materia Prima %1</translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! <byte value="xd"/>Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>¡No es posible iniciar/anular el pesaje! <byte value="xd"/>¡No existe Orden de Producción Tendal activa para la empresa %1 !</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>¡Lectura de Etiqueta desactivada en la Orden de Producción (%1) para esta Materia Prima!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>¡Es Necesario informar la Forma de Entrada Lector para leer la Etiqueta de Percha! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>¡Es Necesario informar la Forma de Entrada Lector y Balanza para leer Productos Agrupados por Lote! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: &quot;%1&quot;.</source>
        <translation>¡Operación no Permitida! La Etiqueta se Encuentra en el Almacén de Devolución: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source> É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation> ¡Es Necesario Finalizar el Control de Calidad para Transferir esta Etiqueta al Almacén de Producción!</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2</source>
        <translation>¡La etiqueta no pertenece al producto seleccionado! Etiqueta del producto %1 - %2</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>¡Etiqueta de Percha no Encontrada en el Sistema! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>¡La Etiqueta de la Percha ya fue desmontada el %1 por el usuario %2! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>¡Es Necesario informar la Forma de Entrada Lector para leer el Pallet! </translation>
    </message>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>¡No se encontró el Pallet %1, verifique si fue desmontado!</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>¡Es Necesario Informar Ignorar Pesaje en la Materia Prima de la O.P. para leer el Pallet! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>El(Los) Producto(s) %1 no pertenece(n) a la Familia %2</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>¡Atención! Es necesario informar el producto. </translation>
    </message>
</context>
<context>
    <name>mervo::TCF_PesagemDesossaDetalhe</name>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Detalles Entrada de Producción</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-P&amp;roducto</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Especie</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-&amp;Tipif.</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - &amp;Confirma</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-&amp;Calid.</translation>
    </message>
    <message>
        <source>F7-Pe&amp;so</source>
        <translation>F7-Pe&amp;so</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Gancho</translation>
    </message>
    <message>
        <source>F9-&amp;Tara</source>
        <translation>F9-&amp;Tara</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-Ú&amp;ltima</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-Et&amp;iq.</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-&amp;Lote</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Parar</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>&amp;Retornar Matéria-Prima</source>
        <translation>&amp;Devolver Materia Prima</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Lector y Balanza</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Pesaje Automático</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Pesaje Manual</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>¡Peso Confirmado!</translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Tara Carretilla</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara Gancho</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>Encendido</translation>
    </message>
    <message>
        <source>Pesquisa Produto</source>
        <translation>Buscar Producto</translation>
    </message>
    <message>
        <source>Pesquisa Lote</source>
        <translation>Buscar Lote</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balancín</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Recipiente</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Varas</translation>
    </message>
    <message>
        <source>Tara Recipiente</source>
        <translation>Tara Recipiente</translation>
    </message>
    <message>
        <source>Tara Varas</source>
        <translation>Tara Varas</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Tara Total</translation>
    </message>
    <message>
        <source>Registrado</source>
        <translation>Registrado</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <source>.. Aguarde executando validações</source>
        <translation>.. Espere, ejecutando validaciones</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ConfiguracaoPortaSerial</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del puerto serie</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Bits de Dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Bits de Parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Controle de Fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Control de Paradas de Producción</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Estación de Trabajo Parada</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Estación de Trabajo</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Parada desde</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Cerrar sesión</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Volver</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>¡ATENCIÓN! No hay ninguna orden de producción activa.</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>¡Error al registrar la parada!</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>¡Error al grabar el motivo de la parada!</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>¿Confirma el cierre de sesión de la aplicación?</translation>
    </message>
</context>
<context>
    <name>mervo::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <extracomment>IDS_0: asked before deleting the current record</extracomment>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <extracomment>IDS_1: asked when a record window with unsaved changes closes</extracomment>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Seleccionar paquetes GRF</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto impresora</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Diseños utilizados</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción paquete</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Seleccionar archivos</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la impresora</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>Archivo GRF</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Paquete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>mervo::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Inicio de sesión para liberación</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Ingrese el nombre y la contraseña del usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Mensagem</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Aceptar &lt;F5&gt;</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>mervo::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>mervo::TF_MensagensPesagemDesossa</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Liberación para Aceptar el Peso</translation>
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation>Cancela&amp;r</translation>
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation>Cierra la Ventana</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossa</name>
    <message>
        <source>O. P.</source>
        <comment>production order number</comment>
        <translation>O. P.</translation>
    </message>
    <message>
        <source>Descrição OP</source>
        <translation>Descripción OP</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Programada</source>
        <comment>planned quantity column</comment>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Realizada</source>
        <comment>weighed quantity column</comment>
        <translation>Realizada</translation>
    </message>
    <message>
        <source>Und.</source>
        <comment>unit of measure</comment>
        <translation>Ud.</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>vehicle licence plate</comment>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Programada</source>
        <comment>situation of a production order</comment>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Iniciada</source>
        <comment>situation of a production order</comment>
        <translation>Iniciada</translation>
    </message>
    <message>
        <source>Ativa</source>
        <comment>situation of a production order</comment>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Desativada</source>
        <comment>situation of a production order</comment>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>Concluída</source>
        <comment>situation of a production order</comment>
        <translation>Concluida</translation>
    </message>
    <message>
        <source>Entrada Produção</source>
        <translation>Entrada de Producción</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation>I&amp;niciar</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation>Cerrar Orden</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Programado</source>
        <translation>Programado</translation>
    </message>
    <message>
        <source>Iniciada</source>
        <comment>legend: started orders</comment>
        <translation>Iniciada</translation>
    </message>
    <message>
        <source>Encerrada</source>
        <comment>legend: closed orders</comment>
        <translation>Cerrada</translation>
    </message>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation>¡La fecha de la orden no puede ser posterior a la actual!</translation>
    </message>
    <message>
        <source>Nenhum &quot;Local de Produção&quot; cadastrado para o usuário %1.
 Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation>Ningún &quot;Local de Producción&quot; registrado para el usuario %1.
 ¡Informe el Local de Producción en los Parámetros para continuar!</translation>
    </message>
    <message>
        <source>O. P.: %1</source>
        <comment>production order number</comment>
        <translation>O. P.: %1</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation>¡Operación no permitida! Esta orden de producción no fue iniciada por el Control de Producción. </translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
        <translation>¡Orden ya cerrada o finalizada automáticamente!</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Deseja desativar a Entrada da Produção da O.P. %1 ? </source>
        <translation>¿Desea desactivar la Entrada de Producción de la O.P. %1? </translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
        <translation>¡La OP %1 puede haber sido modificada por otro programa y su situación no es la correcta! Para continuar es necesario actualizar la pantalla.</translation>
    </message>
    <message>
        <source>Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!</source>
        <translation>¡Atención! La O. P. %1 no está iniciada. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Informe el número de la etiqueta....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation>Impresión Pesajes Deshuese</translation>
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation>Tipo de Impresión del Informe</translation>
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation>&amp;Analítico</translation>
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation>&amp;Sintético (Resumen)</translation>
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation>Separar por Calidad de la Canal</translation>
    </message>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation>¡¡¡No hay nada para imprimir!!!</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Etiquetas Leídas</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Etiqueta Manual</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Percha</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Leídas</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Restantes</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemQuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesquisaGlobal5</name>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto Impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el Puerto de Impresión</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
    <message>
        <source>Não foi possível gravar a porta de impressão no arquivo %1!</source>
        <translation>¡No fue posible grabar el puerto de impresión en el archivo %1!</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Print_Form5</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualizar</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Configura</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <comment>kind of accounting document column</comment>
        <translation>Tipo doc.</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <comment>period from a day to a day</comment>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>mervo::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>mervo::TableReport</name>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Pág.: %1</translation>
    </message>
</context>
<context>
    <name>mervo::ValidacaoDestinoCarcaca</name>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!<byte value="xd"/>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !<byte value="xd"/>Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>¡La etiqueta leída no fue generada por el pesaje de Cuarteo!<byte value="xd"/>¡No es posible obtener los datos necesarios para validar las exigencias del destino informado en los Ítems de la Orden de Venta de esta O.P.!<byte value="xd"/>¡Esta etiqueta no puede leerse en esta O.P.!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!</source>
        <translation>¡Operación no permitida!<byte value="xd"/>¡Esta canal pertenece a un lote desclasificado para el Mercado de Destino %1!</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; - %2 da O.V. não permite carcaças habilitada para &quot;%3&quot; - %4</source>
        <translation>El Mercado Destino &quot;%1&quot; - %2 de la O.V. no permite canales habilitadas para &quot;%3&quot; - %4</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; da O.V. não permite a Classificação Chile &quot;%2&quot;</source>
        <translation>El Mercado Destino &quot;%1&quot; de la O.V. no permite la Clasificación Chile &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.<byte value="xd"/>Acesse o cadastro de &quot;Destino Abate&quot; e informe as procedências permitidas!!!</source>
        <translation>Las procedencias del Mercado Destino informado en los Ítems de esta Orden de Producción no están configuradas.<byte value="xd"/>¡Acceda al registro de &quot;Destino Abate&quot; e informe las procedencias permitidas!</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba &quot;Lote Matéria-Prima&quot;.</source>
        <translation>¡Operación no Permitida! Es necesario informar la Fecha de Faena de la Orden de Producción en la pestaña &quot;Lote Matéria-Prima&quot;.</translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais!</source>
        <translation>¡Y el destino informado en la Orden de Venta exige que esas fechas sean iguales!</translation>
    </message>
    <message>
        <source>E o destino M.I. exige que essas datas sejam iguais!</source>
        <translation>¡Y el destino M.I. exige que esas fechas sean iguales!</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). <byte value="xd"/>%3</source>
        <translation>La fecha de faena de la orden de producción (%1) no es la misma de la faena de la canal (%2). <byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!<byte value="xd"/>Data Abate: %1<byte value="xd"/>Sequência: %2</source>
        <translation>¡PH no informado para esta Canal!<byte value="xd"/>Fecha Faena: %1<byte value="xd"/>Secuencia: %2</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!<byte value="xd"/>PH Carcaça = %1<byte value="xd"/>PH Mercado Destino = %2 a %3</source>
        <translation>¡Esta canal no está clasificada por PH!<byte value="xd"/>PH Canal = %1<byte value="xd"/>PH Mercado Destino = %2 a %3</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; - Exportável na Digitação de PH. <byte value="xd"/>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como &quot;EX&quot; - Exportable en la Digitación de PH. <byte value="xd"/>¡Y el destino informado en la Orden de Venta exige que el PH sea verificado!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; ou &quot;NR&quot; - Exportável ou Não Exportável na Digitação de PH. <byte value="xd"/>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como &quot;EX&quot; o &quot;NR&quot; - Exportable o No Exportable en la Digitación de PH. <byte value="xd"/>¡Y el destino informado en la Orden de Venta exige que el PH sea verificado!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>¡La Canal pertenece a una Cámara que NO está marcada como Madurada en la Digitación de PH!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. <byte value="xd"/>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>El tiempo de maduración - %1 hora(s) - es mayor que el intervalo entre el cierre y la apertura de la cámara (%2) - %3 hora(s) -. <byte value="xd"/>¡Y el destino informado en la Orden de Venta exige que sea mayor o igual!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1<byte value="xd"/>Motivo(s) :%2</source>
        <translation>¡Operación no Permitida! La Canal fue Desclasificada para el Mercado de Destino %1<byte value="xd"/>Motivo(s) :%2</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de &quot;%3 à %4&quot;. <byte value="xd"/>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>Esta canal tiene una cronología(%1 - %2) no válida para el Destino de la Orden de Venta, que prevé Cronología de &quot;%3 a %4&quot;. <byte value="xd"/>¡El destino informado en la Orden de Venta exige que la Cronología sea válida!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>¡Ninguna Procedencia permitida para esta Orden de Producción! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é &quot;%1&quot; e não está permitida para esta Ordem de Produção! Procedências permitidas: (%2)!</source>
        <translation>¡No es posible dar Entrada a esta MP, su procedencia es &quot;%1&quot; y no está permitida para esta Orden de Producción! Procedencias permitidas: (%2)!</translation>
    </message>
</context>
<context>
    <name>mervo::ValidacaoEtiqueta</name>
    <message>
        <source>Rastreabilidade Ativada para esta OP!<byte value="xd"/><byte value="xd"/>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>¡Trazabilidad Activada para esta OP!<byte value="xd"/><byte value="xd"/>La Cantidad de Piezas informada (%1) superó la cantidad restante posible(%2) en Relación a la Materia Prima que Entró en la Producción!</translation>
    </message>
    <message>
        <source>É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código =&gt; %1</source>
        <translation>¡Es necesario configurar el Código de Fábrica en el Registro de Líneas de Producción! Línea código =&gt; %1</translation>
    </message>
    <message>
        <source>Ordem de Produção não informada!<byte value="xd"/>É necessário Informar!</source>
        <translation>¡Orden de Producción no informada!<byte value="xd"/>¡Es necesario informarla!</translation>
    </message>
    <message>
        <source>Informe o Lote!</source>
        <translation>¡Informe el Lote!</translation>
    </message>
    <message>
        <source>Informe o Produto!</source>
        <translation>¡Informe el Producto!</translation>
    </message>
    <message>
        <source>Informe a Quantidade de Peças!</source>
        <translation>¡Informe la Cantidad de Piezas!</translation>
    </message>
    <message>
        <source>Tara inválida, não pode ser negativa!</source>
        <translation>¡Tara inválida, no puede ser negativa!</translation>
    </message>
    <message>
        <source>Peso inválido!<byte value="xd"/>Peso 0(zerado)!</source>
        <translation>¡Peso inválido!<byte value="xd"/>¡Peso 0(cero)!</translation>
    </message>
    <message>
        <source>Quantidade inferior à quantidade mínima exigida para cada caixa!<byte value="xd"/>( Mínimo: %1 )</source>
        <translation>¡Cantidad inferior a la cantidad mínima exigida para cada caja!<byte value="xd"/>( Mínimo: %1 )</translation>
    </message>
    <message>
        <source>Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )</source>
        <translation>¡Cantidad superior a la cantidad máxima permitida para cada caja! ( Máximo: %1 )</translation>
    </message>
    <message>
        <source>Item em Pausa!</source>
        <translation>¡Ítem en Pausa!</translation>
    </message>
    <message>
        <source>Item já concluído!</source>
        <translation>¡Ítem ya concluido!</translation>
    </message>
    <message>
        <source>Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !</source>
        <translation>¡Operación no permitida! Ya existe un registro de producción manual para este producto %1 y OP %2 !</translation>
    </message>
    <message>
        <source>Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!</source>
        <translation>¡El peso del retorno de Materia Prima superó el ítem programado en la OP!</translation>
    </message>
    <message>
        <source>Idioma não cadastrado para o produto selecionado!</source>
        <translation>¡Idioma no registrado para el producto seleccionado!</translation>
    </message>
    <message>
        <source>Peso inválido!<byte value="xd"/>Deve estar entre %1 Kg e %2 Kg</source>
        <translation>¡Peso inválido!<byte value="xd"/>Debe estar entre %1 Kg y %2 Kg</translation>
    </message>
    <message>
        <source>Data de Produção(%1) inválida!!<byte value="xd"/>A maior data possível setada nos parâmetros de Materiais (parâmetro &quot;Dias Futuro Estoque&quot;) é %2.<byte value="xd"/>Altere o parâmetro ou modifique a data de produção na Ordem de Produção.</source>
        <translation>¡¡Fecha de Producción(%1) inválida!!<byte value="xd"/>La mayor fecha posible definida en los parámetros de Materiales (parámetro &quot;Días Futuro Stock&quot;) es %2.<byte value="xd"/>Cambie el parámetro o modifique la fecha de producción en la Orden de Producción.</translation>
    </message>
    <message>
        <source>Data de Validade(%1) inválida!!</source>
        <translation>¡¡Fecha de Vencimiento(%1) inválida!!</translation>
    </message>
    <message>
        <source>Ordem de Produção não Iniciada pelo Controle de Produção!</source>
        <translation>¡Orden de Producción no Iniciada por el Control de Producción!</translation>
    </message>
    <message>
        <source>Rendimento ativado!!!<byte value="xd"/>Produto %1 não possui &quot;parâmetro de rendimento&quot; cadastrado.<byte value="xd"/>Processo abortado!</source>
        <translation>¡¡¡Rendimiento activado!!!<byte value="xd"/>El Producto %1 no tiene &quot;parámetro de rendimiento&quot; registrado.<byte value="xd"/>¡Proceso abortado!</translation>
    </message>
    <message>
        <source>Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5</source>
        <translation>¡Atención! ¡Saldo a producir insuficiente! Cantidad recibida: %1 Kg, Cantidad Producida %2 Kg. Orden de Recepción %3 de %4 ID. Rastreo: %5</translation>
    </message>
    <message>
        <source>Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao menos %1Kg lançados na Entrada da Produção !</source>
        <translation>¡Atención! No hay saldo para realizar el Retorno de Stock. Para esta operación es necesario que existan al menos %1Kg registrados en la Entrada de Producción !</translation>
    </message>
</context>
<context>
    <name>mervo::WeighingReport</name>
    <message>
        <source>Resumo de Pesagem para Desossa - Sintético</source>
        <translation>Resumen de Pesaje para Deshuese - Sintético</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Analítico</source>
        <translation>Resumen de Pesaje para Deshuese - Analítico</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Qualidade:</source>
        <translation>Calidad:</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation>Total del Producto: </translation>
    </message>
    <message>
        <source>Tara Média</source>
        <translation>Tara Media</translation>
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation>Total de la Especie: </translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Total Produto:</source>
        <translation>Total Producto:</translation>
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation>Total Especie:</translation>
    </message>
    <message>
        <source>Total Geral:</source>
        <translation>Total General:</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Orden de Producción:</translation>
    </message>
    <message>
        <source>Procedência:</source>
        <translation>Procedencia:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Matrícula:</translation>
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation>Total Estimado:</translation>
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation>N. Certificado:</translation>
    </message>
    <message>
        <source>Mervo - Sistemas Corporativos</source>
        <translation>Mervo - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>mervo::WeighingReportLoader</name>
    <message>
        <source>(sem espécie)</source>
        <translation>(sin especie)</translation>
    </message>
    <message>
        <source>(sem qualidade)</source>
        <translation>(sin calidad)</translation>
    </message>
</context>
<context>
    <name>mervo::WidgetPresenter</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>mervo::check::TF_VerificacaoEstacao</name>
    <message>
        <source>Verificação da Estação</source>
        <translation>Verificación de la Estación</translation>
    </message>
    <message>
        <source>Terminal %1, empresa %2</source>
        <translation>Terminal %1, empresa %2</translation>
    </message>
    <message>
        <source>Imprimir etiqueta de teste</source>
        <translation>Imprimir etiqueta de prueba</translation>
    </message>
    <message>
        <source>&amp;Verificar</source>
        <translation>&amp;Verificar</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Ítem</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>O que fazer</source>
        <translation>Qué hacer</translation>
    </message>
    <message>
        <source>Verificando...</source>
        <translation>Verificando...</translation>
    </message>
</context>
<context>
    <name>mervo::check::VerificacaoEstacao</name>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>aviso</source>
        <translation>aviso</translation>
    </message>
    <message>
        <source>falha</source>
        <translation>fallo</translation>
    </message>
    <message>
        <source>%1 ok, %2 aviso(s), %3 falha(s)</source>
        <translation>%1 ok, %2 aviso(s), %3 fallo(s)</translation>
    </message>
    <message>
        <source>Banco de dados</source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source>verifique os direitos do login da aplicação sobre as tabelas do módulo</source>
        <translation>verifique los permisos del login de la aplicación sobre las tablas del módulo</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Layouts</translation>
    </message>
    <message>
        <source>verifique os direitos do login da aplicação sobre as tabelas de layouts</source>
        <translation>verifique los permisos del login de la aplicación sobre las tablas de layouts</translation>
    </message>
    <message>
        <source>informe a senha do papel em MERVO_ROLE_PASSWORD ou em RolePassword= de ~/.config/mervo/database.conf (modo 600)</source>
        <translation>informe la contraseña del rol en MERVO_ROLE_PASSWORD o en RolePassword= de ~/.config/mervo/database.conf (modo 600)</translation>
    </message>
    <message>
        <source>%1 não responde: %2</source>
        <translation>%1 no responde: %2</translation>
    </message>
    <message>
        <source>verifique o servidor, a porta e o banco (ServerName, Port e DatabaseName de ~/.config/mervo/database.conf, ou -h, -p e -d) e se o servidor aceita conexões desta estação</source>
        <translation>verifique el servidor, el puerto y la base (ServerName, Port y DatabaseName de ~/.config/mervo/database.conf, o -h, -p y -d) y si el servidor acepta conexiones de esta estación</translation>
    </message>
    <message>
        <source>%1, login %2</source>
        <translation>%1, login %2</translation>
    </message>
    <message>
        <source>Papel do módulo</source>
        <translation>Rol del módulo</translation>
    </message>
    <message>
        <source>o login %1 não tem o papel MERVO_USER</source>
        <translation>el login %1 no tiene el rol MERVO_USER</translation>
    </message>
    <message>
        <source>no servidor: GRANT mervo_user TO %1 (o login da aplicação, nunca um operador)</source>
        <translation>en el servidor: GRANT mervo_user TO %1 (el login de la aplicación, nunca un operador)</translation>
    </message>
    <message>
        <source>a empresa %1 não existe</source>
        <translation>la empresa %1 no existe</translation>
    </message>
    <message>
        <source>informe o código de uma empresa cadastrada (--company)</source>
        <translation>informe el código de una empresa registrada (--company)</translation>
    </message>
    <message>
        <source>MERVO_USER habilitado; empresa %1 - %2</source>
        <translation>MERVO_USER habilitado; empresa %1 - %2</translation>
    </message>
    <message>
        <source>Terminal %1</source>
        <translation>Terminal %1</translation>
    </message>
    <message>
        <source>não há parâmetros de balança deste terminal na empresa %1</source>
        <translation>no hay parámetros de balanza de este terminal en la empresa %1</translation>
    </message>
    <message>
        <source>cadastre o terminal nos parâmetros de balança com o nome da estação (ClientName ou o nome do computador) ou informe o nome certo em --terminal</source>
        <translation>registre el terminal en los parámetros de balanza con el nombre de la estación (ClientName o el nombre del equipo) o informe el nombre correcto en --terminal</translation>
    </message>
    <message>
        <source>cadastrado (parâmetro de balança %1)</source>
        <translation>registrado (parámetro de balanza %1)</translation>
    </message>
    <message>
        <source>Balanças</source>
        <translation>Balanzas</translation>
    </message>
    <message>
        <source>o terminal não tem itens de balança; a estação lê a balança com os dados do terminal</source>
        <translation>el terminal no tiene ítems de balanza; la estación lee la balanza con los datos del terminal</translation>
    </message>
    <message>
        <source>cadastre a balança do terminal como item (padrão)</source>
        <translation>registre la balanza del terminal como ítem (predeterminado)</translation>
    </message>
    <message>
        <source>Balança do terminal</source>
        <translation>Balanza del terminal</translation>
    </message>
    <message>
        <source>Balança %1 (%2)</source>
        <translation>Balanza %1 (%2)</translation>
    </message>
    <message>
        <source>balança de rede sem IP ou porta</source>
        <translation>balanza de red sin IP o puerto</translation>
    </message>
    <message>
        <source>informe IP e IP_PORTA no item da balança</source>
        <translation>informe IP e IP_PORTA en el ítem de la balanza</translation>
    </message>
    <message>
        <source>nenhuma porta serial configurada</source>
        <translation>ningún puerto serie configurado</translation>
    </message>
    <message>
        <source>informe a porta (COM1 a COM20) no item da balança ou no terminal</source>
        <translation>informe el puerto (COM1 a COM20) en el ítem de la balanza o en el terminal</translation>
    </message>
    <message>
        <source>a porta %1 não abriu: %2</source>
        <translation>el puerto %1 no se abrió: %2</translation>
    </message>
    <message>
        <source>erro ao abrir</source>
        <translation>error al abrir</translation>
    </message>
    <message>
        <source>verifique se a balança está ligada e acessível em %1</source>
        <translation>verifique si la balanza está encendida y accesible en %1</translation>
    </message>
    <message>
        <source>verifique o cabo, o mapa de portas (MERVO_PORT_MAP ou SerialPorts/%1) e se outro programa (uma estação aberta) não está com a porta</source>
        <translation>verifique el cable, el mapa de puertos (MERVO_PORT_MAP o SerialPorts/%1) y si otro programa (una estación abierta) no tiene el puerto</translation>
    </message>
    <message>
        <source>%1: %2 kg %3, primeiro quadro lido em %4 ms</source>
        <translation>%1: %2 kg %3, primera trama leída en %4 ms</translation>
    </message>
    <message>
        <source>estável</source>
        <translation>estable</translation>
    </message>
    <message>
        <source>instável</source>
        <translation>inestable</translation>
    </message>
    <message>
        <source>%1: quadro da rotina %2 recebido em %3 ms</source>
        <translation>%1: trama de la rutina %2 recibida en %3 ms</translation>
    </message>
    <message>
        <source>%1: %2 quadro(s) recebido(s), nenhum lido pela rotina de leitura (peso na posição %3, %4 caracteres, %5 decimais); último: &quot;%6&quot;</source>
        <translation>%1: %2 trama(s) recibida(s), ninguna leída por la rutina de lectura (peso en la posición %3, %4 caracteres, %5 decimales); última: &quot;%6&quot;</translation>
    </message>
    <message>
        <source>confira o modelo da balança e as posições do peso no cadastro com o formato que a balança envia</source>
        <translation>compare el modelo de la balanza y las posiciones del peso del registro con el formato que envía la balanza</translation>
    </message>
    <message>
        <source>%1: a conexão caiu antes do primeiro quadro</source>
        <translation>%1: la conexión cayó antes de la primera trama</translation>
    </message>
    <message>
        <source>verifique se outro programa não está conectado à balança e se ela aceita esta estação</source>
        <translation>verifique si otro programa no está conectado a la balanza y si ella acepta esta estación</translation>
    </message>
    <message>
        <source>%1: nenhum quadro em %2 s</source>
        <translation>%1: ninguna trama en %2 s</translation>
    </message>
    <message>
        <source>verifique se a balança está ligada e transmitindo, a velocidade da linha e os caracteres de início (%1) e fim (%2) do quadro</source>
        <translation>verifique si la balanza está encendida y transmitiendo, la velocidad de la línea y los caracteres de inicio (%1) y fin (%2) de la trama</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>leitor de teclado: nenhuma porta a abrir</source>
        <translation>lector de teclado: ningún puerto que abrir</translation>
    </message>
    <message>
        <source>tipo de leitor &quot;%1&quot; desconhecido: a estação não abre leitor</source>
        <translation>tipo de lector &quot;%1&quot; desconocido: la estación no abre lector</translation>
    </message>
    <message>
        <source>informe S (serial) ou L (teclado) em TIPO_LEITOR do terminal</source>
        <translation>informe S (serie) o L (teclado) en TIPO_LEITOR del terminal</translation>
    </message>
    <message>
        <source>leitor serial sem porta configurada</source>
        <translation>lector serie sin puerto configurado</translation>
    </message>
    <message>
        <source>informe PORTA_LEITOR (COM1 a COM20) do terminal</source>
        <translation>informe PORTA_LEITOR (COM1 a COM20) del terminal</translation>
    </message>
    <message>
        <source>porta %1 aberta</source>
        <translation>puerto %1 abierto</translation>
    </message>
    <message>
        <source>porta %1 aberta, nenhum código lido em %2 s</source>
        <translation>puerto %1 abierto, ningún código leído en %2 s</translation>
    </message>
    <message>
        <source>leia uma etiqueta durante a espera; confira os textos de início e fim do leitor no terminal</source>
        <translation>lea una etiqueta durante la espera; compare los textos de inicio y fin del lector en el terminal</translation>
    </message>
    <message>
        <source>porta %1: %2</source>
        <translation>puerto %1: %2</translation>
    </message>
    <message>
        <source>Impressora de etiquetas</source>
        <translation>Impresora de etiquetas</translation>
    </message>
    <message>
        <source>nenhuma porta de impressora escolhida</source>
        <translation>ningún puerto de impresora elegido</translation>
    </message>
    <message>
        <source>escolha a porta no botão Impressora da estação (PORTIMPRESSORA.INI)</source>
        <translation>elija el puerto en el botón Impresora de la estación (PORTIMPRESSORA.INI)</translation>
    </message>
    <message>
        <source>%1: fila %2 do CUPS</source>
        <translation>%1: cola %2 de CUPS</translation>
    </message>
    <message>
        <source>%1: nenhuma fila do CUPS tem GENERIC no nome</source>
        <translation>%1: ninguna cola de CUPS tiene GENERIC en el nombre</translation>
    </message>
    <message>
        <source>crie a fila raw da impressora (lpadmin -p GENERIC -v &lt;dispositivo&gt; -m raw -E)</source>
        <translation>cree la cola raw de la impresora (lpadmin -p GENERIC -v &lt;dispositivo&gt; -m raw -E)</translation>
    </message>
    <message>
        <source>%1: não há impressora padrão no CUPS</source>
        <translation>%1: no hay impresora predeterminada en CUPS</translation>
    </message>
    <message>
        <source>defina a impressora padrão (lpoptions -d &lt;fila&gt;)</source>
        <translation>defina la impresora predeterminada (lpoptions -d &lt;cola&gt;)</translation>
    </message>
    <message>
        <source>%1: impressora padrão %2</source>
        <translation>%1: impresora predeterminada %2</translation>
    </message>
    <message>
        <source>%1: sem conexão com %2 (%3)</source>
        <translation>%1: sin conexión con %2 (%3)</translation>
    </message>
    <message>
        <source>verifique se a impressora está ligada, na rede, e aceita conexões na porta %1</source>
        <translation>verifique si la impresora está encendida, en la red, y acepta conexiones en el puerto %1</translation>
    </message>
    <message>
        <source>%1: a impressora recusou a conexão (%2)</source>
        <translation>%1: la impresora rechazó la conexión (%2)</translation>
    </message>
    <message>
        <source>verifique se outra estação ocupa a impressora ou se ela está em erro (papel, ribbon, tampa)</source>
        <translation>verifique si otra estación ocupa la impresora o si está en error (papel, cinta, tapa)</translation>
    </message>
    <message>
        <source>%1: conexão aceita</source>
        <translation>%1: conexión aceptada</translation>
    </message>
    <message>
        <source>%1: o dispositivo %2 não existe</source>
        <translation>%1: el dispositivo %2 no existe</translation>
    </message>
    <message>
        <source>ligue a impressora ou corrija a porta (Impressoras/LPTn, SerialPorts/COMn ou o caminho)</source>
        <translation>encienda la impresora o corrija el puerto (Impressoras/LPTn, SerialPorts/COMn o la ruta)</translation>
    </message>
    <message>
        <source>%1: sem permissão de escrita em %2</source>
        <translation>%1: sin permiso de escritura en %2</translation>
    </message>
    <message>
        <source>dê ao usuário da estação acesso ao dispositivo (grupo lp ou dialout)</source>
        <translation>dé al usuario de la estación acceso al dispositivo (grupo lp o dialout)</translation>
    </message>
    <message>
        <source>%1: %2 pode ser escrito</source>
        <translation>%1: %2 se puede escribir</translation>
    </message>
    <message>
        <source>Etiqueta de teste</source>
        <translation>Etiqueta de prueba</translation>
    </message>
    <message>
        <source>não impressa: a porta da impressora falhou acima</source>
        <translation>no impresa: el puerto de la impresora falló arriba</translation>
    </message>
    <message>
        <source>corrija a impressora e repita com --print-test</source>
        <translation>corrija la impresora y repita con --print-test</translation>
    </message>
    <message>
        <source>enviada para %1</source>
        <translation>enviada a %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>verifique se a impressora está pronta (papel, ribbon, tampa) e repita</source>
        <translation>verifique si la impresora está lista (papel, cinta, tapa) y repita</translation>
    </message>
    <message>
        <source>Linha %1 (%2)</source>
        <translation>Línea %1 (%2)</translation>
    </message>
    <message>
        <source>não imprime etiqueta de linha</source>
        <translation>no imprime etiqueta de línea</translation>
    </message>
    <message>
        <source>imprime etiqueta de linha, mas não tem layout</source>
        <translation>imprime etiqueta de línea, pero no tiene layout</translation>
    </message>
    <message>
        <source>informe o layout de etiqueta no cadastro da linha de produção</source>
        <translation>informe el layout de etiqueta en el registro de la línea de producción</translation>
    </message>
    <message>
        <source>o layout %1 não existe</source>
        <translation>el layout %1 no existe</translation>
    </message>
    <message>
        <source>informe um layout cadastrado no cadastro da linha de produção</source>
        <translation>informe un layout registrado en el registro de la línea de producción</translation>
    </message>
    <message>
        <source>o layout %1 está inativo</source>
        <translation>el layout %1 está inactivo</translation>
    </message>
    <message>
        <source>ative o layout ou escolha outro para a linha</source>
        <translation>active el layout o elija otro para la línea</translation>
    </message>
    <message>
        <source>o layout %1 não tem comando SQL</source>
        <translation>el layout %1 no tiene comando SQL</translation>
    </message>
    <message>
        <source>cadastre o comando SQL do layout</source>
        <translation>registre el comando SQL del layout</translation>
    </message>
    <message>
        <source>resolução da impressora &quot;%1&quot; desconhecida (1 = 203, 2 = 300, 3 = 600 dpi)</source>
        <translation>resolución de la impresora &quot;%1&quot; desconocida (1 = 203, 2 = 300, 3 = 600 dpi)</translation>
    </message>
    <message>
        <source>corrija RESOLUCAO_IMPRESSORA_ZEBRA do terminal</source>
        <translation>corrija RESOLUCAO_IMPRESSORA_ZEBRA del terminal</translation>
    </message>
    <message>
        <source>o layout %1 não tem modelo de %2 dpi, a resolução da impressora do terminal</source>
        <translation>el layout %1 no tiene plantilla de %2 dpi, la resolución de la impresora del terminal</translation>
    </message>
    <message>
        <source>cadastre o modelo de %1 dpi do layout ou corrija RESOLUCAO_IMPRESSORA_ZEBRA do terminal</source>
        <translation>registre la plantilla de %1 dpi del layout o corrija RESOLUCAO_IMPRESSORA_ZEBRA del terminal</translation>
    </message>
    <message>
        <source>layout %1 ativo, modelo de %2 dpi</source>
        <translation>layout %1 activo, plantilla de %2 dpi</translation>
    </message>
    <message>
        <source>o layout %1 não tem campos</source>
        <translation>el layout %1 no tiene campos</translation>
    </message>
    <message>
        <source>cadastre os registros e campos do layout</source>
        <translation>registre los registros y campos del layout</translation>
    </message>
    <message>
        <source>layout %1 ativo, %2 campos</source>
        <translation>layout %1 activo, %2 campos</translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>nenhuma linha de produção ativa para este terminal</source>
        <translation>ninguna línea de producción activa para este terminal</translation>
    </message>
    <message>
        <source>ative as linhas de desossa da empresa ou atribua ordens ao terminal</source>
        <translation>active las líneas de deshuese de la empresa o asigne órdenes al terminal</translation>
    </message>
    <message>
        <source>Som %1</source>
        <translation>Sonido %1</translation>
    </message>
    <message>
        <source>%1 não existe: a estação toca o bipe no lugar</source>
        <translation>%1 no existe: la estación emite el pitido en su lugar</translation>
    </message>
    <message>
        <source>copie o arquivo WAV para %1</source>
        <translation>copie el archivo WAV a %1</translation>
    </message>
    <message>
        <source>não existe: a porta da janela Porta Impressão ainda não foi escolhida</source>
        <translation>no existe: aún no se eligió el puerto de la ventana Puerto Impresión</translation>
    </message>
    <message>
        <source>escolha a porta na janela Porta Impressão</source>
        <translation>elija el puerto en la ventana Puerto Impresión</translation>
    </message>
    <message>
        <source>não existe: a estação imprime na porta padrão (%1)</source>
        <translation>no existe: la estación imprime en el puerto predeterminado (%1)</translation>
    </message>
    <message>
        <source>escolha a impressora no botão Impressora da estação</source>
        <translation>elija la impresora en el botón Impresora de la estación</translation>
    </message>
    <message>
        <source>ainda não existe: a estação o grava ao fechar suas portas seriais</source>
        <translation>aún no existe: la estación lo graba al cerrar sus puertos serie</translation>
    </message>
    <message>
        <source>Arquivo %1</source>
        <translation>Archivo %1</translation>
    </message>
    <message>
        <source>não pode ser lido (%1)</source>
        <translation>no se puede leer (%1)</translation>
    </message>
    <message>
        <source>dê ao usuário da estação leitura e escrita em %1</source>
        <translation>dé al usuario de la estación lectura y escritura en %1</translation>
    </message>
    <message>
        <source>legível</source>
        <translation>legible</translation>
    </message>
</context>
</TS>
