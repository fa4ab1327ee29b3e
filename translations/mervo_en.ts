<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ExportLayout</name>
    <message>
        <source>Campo %1 não encontrado no comando SQL do layout.</source>
        <translation>Field %1 not found in the layout&apos;s SQL statement.</translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL statement field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL code 203 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL code 300 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL code 600 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of label layout (%2) is not provided by the printing routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Attention: problems with parameter %1 with value %2 and data type %3</translation>
    </message>
</context>
<context>
    <name>LayoutPrinter</name>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the given layout (%1) exists!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão %1.</source>
        <translation>The print file %1 could not be created.</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The given layout (%1) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: </source>
        <translation>Label not printed, weigh again.Layout (%1) ! Parameters: </translation>
    </message>
    <message>
        <source>Total parametros: %1</source>
        <translation>Total parameters: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de impressão %1.</source>
        <translation>The print file %1 could not be written.</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
        <translation>Error printing the label. Check the print layout !</translation>
    </message>
</context>
<context>
    <name>LayoutStatement</name>
    <message>
        <source>O comando SQL do layout deve ser uma consulta (SELECT ou WITH).</source>
        <translation>The layout&apos;s SQL statement must be a query (SELECT or WITH).</translation>
    </message>
</context>
<context>
    <name>PrinterOutput</name>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems accessing the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>Problems reading the print file &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer !</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !<byte value="xd"/>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Default printer not found !<byte value="xd"/>If there is no default printer, install one or print straight to the printer port, choosing for example port &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>Problems adding the print to the print queue!<byte value="xd"/><byte value="xd"/>Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>Problems transferring the print data to the print queue!<byte value="xd"/><byte value="xd"/>Technical error code =&gt; %1</translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; %1</source>
        <translation>Problems scheduling the print in the print queue!<byte value="xd"/><byte value="xd"/>Technical error code =&gt; %1</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>F1-&amp;Abrir</source>
        <translation>F1-&amp;Open</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar</source>
        <translation>F1-&amp;Close</translation>
    </message>
    <message>
        <source>Etiqueta Rastreabilidade</source>
        <translation>Traceability Label</translation>
    </message>
    <message>
        <source>Etiqueta Reprocesso</source>
        <translation>Reprocessing Label</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Waiting for Weighing</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Aguardando Pesagem ...</source>
        <translation>Waiting for Weighing ...</translation>
    </message>
    <message>
        <source>Balança desconectada</source>
        <translation>Scale disconnected</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor/Bal</source>
        <translation>Reader/Scale</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Espécie</source>
        <comment>cattle species column</comment>
        <translation>Species</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!</source>
        <translation>%1 labels were read, but %2 pieces were given for the hook!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>Cancel the operation or complete the reading!</translation>
    </message>
    <message>
        <source>Você deve confirmar no botão &quot;OK&quot; ou cancelar o processo no botão &quot;Cancela&quot; para sair desse tela!</source>
        <translation>Confirm with the &quot;OK&quot; button or cancel with the &quot;Cancela&quot; button to leave this screen!</translation>
    </message>
</context>
<context>
    <name>mervo::DataQuery</name>
    <message>
        <source>Registro alterado ou excluído por outro usuário.</source>
        <translation>Record changed or deleted by another user.</translation>
    </message>
</context>
<context>
    <name>mervo::Database</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados não está aberta.</source>
        <translation>The database connection is not open.</translation>
    </message>
    <message>
        <source>Um comando SQL por vez: %1</source>
        <translation>One SQL statement at a time: %1</translation>
    </message>
    <message>
        <source>Parâmetro %1 sem valor.</source>
        <translation>Parameter %1 has no value.</translation>
    </message>
    <message>
        <source>Campo %1 não encontrado.</source>
        <translation>Field %1 not found.</translation>
    </message>
    <message>
        <source>Não há dados para abrir outra conexão com o banco de dados.</source>
        <translation>There is no data to open another connection to the database.</translation>
    </message>
    <message>
        <source>Senha ausente ou inválida para o papel %1.</source>
        <translation>Missing or invalid password for the %1 role.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. O trabalho em andamento não foi gravado; repita a operação.</source>
        <translation>The connection to the database was lost. The work in progress was not saved; repeat the operation.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Repita a operação.</source>
        <translation>The connection to the database was lost. Repeat the operation.</translation>
    </message>
    <message>
        <source>Esta tarefa em segundo plano não abriu a sua própria conexão com o banco de dados.</source>
        <translation>This background task did not open its own connection to the database.</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados. Tente novamente em instantes.</source>
        <translation>No connection to the database. Try again in a moment.</translation>
    </message>
    <message>
        <source>Um comando falhou dentro da transação; nada foi gravado.</source>
        <translation>A statement failed inside the transaction; nothing was saved.</translation>
    </message>
    <message>
        <source>Parâmetro %1 não encontrado.</source>
        <translation>Parameter %1 not found.</translation>
    </message>
    <message>
        <source>Valor inválido para o parâmetro %1: %2</source>
        <translation>Invalid value for parameter %1: %2</translation>
    </message>
    <message>
        <source>A gravação da pesagem exige uma transação aberta.</source>
        <translation>Recording the weighing requires an open transaction.</translation>
    </message>
</context>
<context>
    <name>mervo::EnvioArquivosGrf</name>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>Choose at least one file!</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo %1</source>
        <translation>FAILED: Access denied. File %1</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FAILED: %1. File %2</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Sending finished with failures, check and try again!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>Sending finished!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>Invalid port! (%1)</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>SUCCESS: File %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>Sent successfully!</translation>
    </message>
</context>
<context>
    <name>mervo::EstornoEtiquetaLida</name>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>Label not found!</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira %1.</source>
        <translation>The label read belongs to hook rack %1.</translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>To reverse it, read the hook rack's label!</translation>
    </message>
</context>
<context>
    <name>mervo::Etiqueta</name>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid Barcode!</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>Invalid Label!</translation>
    </message>
    <message>
        <source>O código %1 não cabe nos três dígitos do número da caixa!</source>
        <translation>Code %1 does not fit in the three digits of the box number!</translation>
    </message>
</context>
<context>
    <name>mervo::ExceptionGuard</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>mervo::GeradorEtiqueta</name>
    <message>
        <source>Etiquetas : 1 de %1</source>
        <translation>Labels : 1 of %1</translation>
    </message>
    <message>
        <source>Etiquetas Impressas: %1 de %2</source>
        <translation>Labels Printed: %1 of %2</translation>
    </message>
    <message>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>Problems printing the Pallet Label!</translation>
    </message>
    <message>
        <source>Não foi possível gerar o número da caixa! A etiqueta não foi impressa.</source>
        <translation>The box number could not be generated! The label was not printed.</translation>
    </message>
    <message>
        <source>Problemas ao gerar Etiqueta Testeira! </source>
        <translation>Problems generating the Testeira Label! </translation>
    </message>
</context>
<context>
    <name>mervo::LanguageDispatcher</name>
    <message>
        <source>Espanhol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Inglês</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Portuguese</translation>
    </message>
</context>
<context>
    <name>mervo::LookupWindow</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
</context>
<context>
    <name>mervo::ModuleLifetime</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
    <message>
        <source>A conexão entregue pelo sistema não está aberta. Entre no sistema novamente.</source>
        <translation>The connection handed over by the system is not open. Log in to the system again.</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time differs too much from this computer&apos;s.</translation>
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
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>No printer port was chosen!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>Choose at least one package with a file!</translation>
    </message>
</context>
<context>
    <name>mervo::PortRoutines</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.
Please contact technical support!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2&quot;
%3</source>
        <translation>Could not open the communication port &quot;%1:%2&quot;
%3</translation>
    </message>
    <message>
        <source>Leitor Serial parametrizado &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured serial reader &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; configurada com 1,5 bits de parada, que este sistema não aceita. Verifique a parametrização.</source>
        <translation>Communication port &quot;%1&quot; is configured with 1.5 stop bits, which this system does not accept. Check the configuration.</translation>
    </message>
</context>
<context>
    <name>mervo::SessaoEstacao</name>
    <message>
        <source>Terminal: %1. É necessário configurar a porta da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Scale port must be configured in Production Parameters!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar o IP da Balança em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Scale IP must be configured in Production Parameters!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!</source>
        <translation>Terminal: %1. The Reader port must be configured in Production Parameters!</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>Weighing cannot be opened! Raw material lot already closed! </translation>
    </message>
    <message>
        <source>Entrada da Desossa - Código de Barras</source>
        <translation>Deboning Entry - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!</source>
        <translation>Product %1 is not registered as Raw Material in PO %2! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!</source>
        <translation>This Product is not registered as Raw Material in PO %1! Please check!</translation>
    </message>
    <message>
        <source>Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!</source>
        <translation>This Product does not belong to Family %1 or is not the product selected in the Production Order!</translation>
    </message>
    <message>
        <source>Este Lote não pertence à Família %1!</source>
        <translation>This Lot does not belong to Family %1!</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar continuidade ao processo!</source>
        <translation>There is no range registered for the selected species! Register it before continuing the process!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the Generic Weighing Routine. Error:</translation>
    </message>
    <message>
        <source>Operação não permitida.<byte value="xd"/> A Etiqueta lida pertence à Gancheira %1 !</source>
        <translation>Operation not allowed.<byte value="xd"/> The label read belongs to hook rack %1 !</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem &quot;Devolução&quot; e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a &quot;Return&quot; that is still open! The Return must be completed before this label can leave stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta lida não possui o Rastreio informado !</source>
        <translation>Operation not allowed! The label read does not carry the given trace !</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !</source>
        <translation>Operation not allowed! The production order&apos;s trace differs from the trace of the label read ( %1 ) !</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>This quartering label can only be read in the Reader/Scale option!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF %1!<byte value="xd"/>O lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!</source>
        <translation>SIF %1 may not be recorded!<byte value="xd"/>Raw-material lot %2 of production order %3 belongs to SIF %4!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>Label does not exist!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>Label already read in deboning!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1) inside this pallet! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1)! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the Production Block process inside this pallet! Check!</translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) </source>
        <translation>This label entered by physical reception (%1) and the given raw material is on ( %2) </translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) </source>
        <translation>This label has no physical reception entry and the raw material is on reception ( %1) </translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>The label read was not found in the system!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Attention, the product weight cannot be zero or less! Check!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>This product is not registered as raw material in any active production order! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!</source>
        <translation>Operation not allowed! Production order %1 states that raw material %2 must be production leftover!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!</source>
        <translation>Operation not allowed! The label read is production leftover and production order %1 states that raw material %2 must be normal production!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>Operation not allowed! The label&apos;s piece count is greater than the maximum configured in the production parameters.</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be given!</translation>
    </message>
    <message>
        <source>Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!</source>
        <translation>Slaughter date read(%1) differs from the raw material given in the production order!</translation>
    </message>
    <message>
        <source>Valor da tara carretilha não pode ser menor que zero!</source>
        <translation>The trolley tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Valor da tara gancheira não pode ser menor que zero!</source>
        <translation>The hook rack tare cannot be less than zero!</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
        <translation>Reading of traceability labels has started!</translation>
    </message>
    <message>
        <source>Termine esse processo para poder alterar a gancheira!</source>
        <translation>Finish that process before changing the hook rack!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!</source>
        <translation>The hook rack tare was fixed in the parameters with the current value for the product entered!</translation>
    </message>
    <message>
        <source>A tara da Gancheira foi fixada nos parâmetros com o valor atual!</source>
        <translation>The hook rack tare was fixed in the parameters with the current value!</translation>
    </message>
    <message>
        <source>A tara da Carretilha foi fixada nos parâmetros com o valor atual!</source>
        <translation>The trolley tare was fixed in the parameters with the current value!</translation>
    </message>
    <message>
        <source>É Necessário informar o produto!</source>
        <translation>The product must be entered!</translation>
    </message>
    <message>
        <source>Produto não possui tara balancim cadastrada!</source>
        <translation>The product has no balance beam tare registered!</translation>
    </message>
    <message>
        <source>Existem %1 Etiquetas da Rastreabilidade lidas!</source>
        <translation>There are %1 traceability labels read!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser %1!</source>
        <translation>The minimum quantity must be %1!</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>Weighing must be opened! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Ordem de Produção já conclúida! </source>
        <translation>Operation not allowed! Production order already concluded! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! </source>
        <translation>Operation not allowed! Read the label before weighing! </translation>
    </message>
    <message>
        <source>É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!</source>
        <translation>The traceability barcode is required for the Reader/Scale entry mode!</translation>
    </message>
    <message>
        <source>É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!</source>
        <translation>The Reader/Scale entry mode is required to read a third party&apos;s label with a composite product!</translation>
    </message>
    <message>
        <source>Informe a &quot;Forma de Entrada&quot; para continuar !</source>
        <translation>Choose the &quot;Entry Mode&quot; to continue!</translation>
    </message>
    <message>
        <source>Produto não permitido!<byte value="xd"/>O lote de matéria prima %1 da Ordem de Produção %2 está relacionado à recepção [%3] e este produto não foi recepcionado!</source>
        <translation>Product not allowed!<byte value="xd"/>Raw material lot %1 of production order %2 is linked to reception [%3] and this product was not received!</translation>
    </message>
    <message>
        <source>O Produto %1 não pertence à Família %2</source>
        <translation>Product %1 does not belong to family %2</translation>
    </message>
    <message>
        <source>Operação não Permitida! Quantidade de peças esgotada! </source>
        <translation>Operation not allowed! No pieces left! </translation>
    </message>
    <message>
        <source>É necessário informar o Lote!!!</source>
        <translation>The lot is required!</translation>
    </message>
    <message>
        <source>Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!</source>
        <translation>Lot does not exist or is not allowed for the user or the livestock species. Check the lot register!</translation>
    </message>
    <message>
        <source>Peso Inválido !!!</source>
        <translation>Invalid weight!</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 abaixo do peso mínimo %2</source>
        <translation>Invalid weight! %1 below the minimum weight %2</translation>
    </message>
    <message>
        <source>Peso Inválido !!! %1 acima do peso máximo %2</source>
        <translation>Invalid weight! %1 above the maximum weight %2</translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>O produto %1 não tem dias de validade no cadastro: a validade da caixa quarteada não pode ser calculada.</source>
        <translation>Product %1 has no shelf-life days registered: the expiry of the quartered box cannot be computed.</translation>
    </message>
    <message>
        <source>Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva!</source>
        <translation>The product&apos;s tare cannot be below zero! Check the product&apos;s packaging, individual and collective!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!</source>
        <translation>Lot not allowed for the user or livestock species code %1. Check the lot and livestock species permissions!</translation>
    </message>
    <message>
        <source>Lote Informado não permitido para o usuário ou Espécie de Gado código %1.</source>
        <translation>Lot not allowed for the user or livestock species code %1.</translation>
    </message>
    <message>
        <source>O produto %1 - %2 não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation>Product %1 - %2 does not belong to the hindquarter family! Check the yield parameters!</translation>
    </message>
    <message>
        <source>O produto %1 - %2 não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation>Product %1 - %2 does not belong to the PA family! Check the yield parameters!</translation>
    </message>
    <message>
        <source>O produto %1 - %2 não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!</source>
        <translation>Product %1 - %2 does not belong to the forequarter family! Check the yield parameters!</translation>
    </message>
    <message>
        <source>Produto não permitido porque não pertence à Família %1!</source>
        <translation>Product not allowed because it does not belong to family %1!</translation>
    </message>
    <message>
        <source>Esta etiqueta ja foi expedida no sistema!!</source>
        <translation>This label has already been shipped!</translation>
    </message>
    <message>
        <source>Peso digitado inválido: &quot;%1&quot;! Informe o peso em quilos, com vírgula ou ponto decimal.</source>
        <translation>Invalid weight typed: &quot;%1&quot;! Enter the weight in kilograms, with a decimal comma or point.</translation>
    </message>
    <message>
        <source>Descarte as etiquetas impressas desta pesagem: %1.</source>
        <translation>Discard the labels printed for this weighing: %1.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação, mas a pesagem foi gravada (%1). Não repita a pesagem.</source>
        <translation>The database connection dropped while saving, but the weighing was saved (%1). Do not repeat the weighing.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação e a pesagem não foi gravada.</source>
        <translation>The database connection dropped while saving and the weighing was not saved.</translation>
    </message>
    <message>
        <source>Não foi possível saber se a pesagem (%1) foi gravada: confira a lista de pesagens antes de repetir.</source>
        <translation>It could not be found out whether the weighing (%1) was saved: check the list of weighings before repeating it.</translation>
    </message>
    <message>
        <source>caixa %1</source>
        <translation>box %1</translation>
    </message>
    <message>
        <source>pesagem nº %1</source>
        <translation>weighing no. %1</translation>
    </message>
    <message>
        <source>Esta pesagem já foi estornada!</source>
        <translation>This weighing has already been reversed!</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>Hook label not found in this weighing!</translation>
    </message>
    <message>
        <source>Etiquetas da gancheira estornadas: %1; não estornadas: %2.</source>
        <translation>Hook labels reversed: %1; not reversed: %2.</translation>
    </message>
    <message>
        <source>Gancheira %1: etiquetas estornadas: %2; não estornadas: %3.</source>
        <translation>Hook %1: labels reversed: %2; not reversed: %3.</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>Do you want to reverse the last weighing?</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira %1. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>This label is on hook %1. Every label of this hook will be reversed.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>The Label Layout must be configured in the Slaughter Destination record!!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>The Label Layout must be configured in the Production Line record!!!</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>Layout (%1) is inactive! Please check! </translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of Label Layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) não encontrado no SQL do Layout de Etiqueta (%2).</source>
        <translation>Parameter (%1) not found in the SQL of Label Layout (%2).</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of Label Layout (%2) is not provided by the Printing Routine</translation>
    </message>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not found!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>There are no more labels to be read in this P.O. Please check!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>Operation not allowed!<byte value="xd"/>No quartering was made for this label!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada &quot;Leitor e Balança&quot;!</source>
        <translation>Operation not allowed!<byte value="xd"/>To read a traceability label the entry mode must be &quot;Reader and Scale&quot;!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!<byte value="xd"/>CodBar deve ter 16 posições!</source>
        <translation>Invalid barcode!<byte value="xd"/>The barcode must have 16 positions!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (%1) Inválida!</source>
        <translation>Barcode with invalid origin (%1)!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (%1) Inválida!</source>
        <translation>Barcode with invalid side (%1)!</translation>
    </message>
    <message>
        <source>Registro Abate(%1) Inválido!</source>
        <translation>Invalid slaughter record (%1)!</translation>
    </message>
    <message>
        <source>A Etiqueta já foi lida!</source>
        <translation>The label was already read!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>Label already read!</translation>
    </message>
    <message>
        <source>Registro Abate (%1) não encontrado!</source>
        <translation>Slaughter record (%1) not found!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>No carcass weighing was found for this label!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Esta etiqueta pertence ao abate de &quot;%1&quot;, diferente da data de abate informada no lote &quot;%2&quot;!</source>
        <translation>Operation not allowed!<byte value="xd"/>This label belongs to the slaughter of &quot;%1&quot;, not to the slaughter date of the lot &quot;%2&quot;!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as %1 etiquetas informadas na Gancheira!</source>
        <translation>All %1 labels given for the hook were already read!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Weigh the product or raise the number of pieces on the hook.</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>Operation not allowed! The product is not set up for production movement by label!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>Label not found in stock!</translation>
    </message>
    <message>
        <source>O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!</source>
        <translation>Lot (%1) sequence ( %2 ) of this product is not registered as raw material of P.O. %3! Please check!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1</source>
        <translation>Operation not allowed! More than one active P.O. exists for the raw material %1</translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! <byte value="xd"/>Não existe Ordem de Produção Tendal ativa  para a empresa %1 !</source>
        <translation>The weighing cannot be started or reversed! <byte value="xd"/>There is no active carcass production order for company %1 !</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!</source>
        <translation>Label reading is switched off in production order (%1) for this raw material!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>The entry mode must be Reader to read a hook label! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>The entry mode must be Reader and Scale to read products grouped by lot! </translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: &quot;%1&quot;.</source>
        <translation>Operation not allowed! The label is in the returns warehouse: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source> É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation> Quality control must be finished to move this label to the production warehouse!</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2</source>
        <translation>The label does not belong to the selected product! Label of product %1 - %2</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>Hook label not found in the system! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! </source>
        <translation>The hook was already dismounted on %1 by user %2! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>The entry mode must be Reader to read a pallet! </translation>
    </message>
    <message>
        <source>Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!</source>
        <translation>Pallet %1 was not found; check whether it was dismounted!</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>Ignore weighing must be set on the P.O. raw material to read a pallet! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) %1 não pertence à Família %2</source>
        <translation>Product(s) %1 do not belong to family %2</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>Attention! The product must be given. </translation>
    </message>
</context>
<context>
    <name>mervo::TCF_PesagemDesossaDetalhe</name>
    <message>
        <source>Detalhes Entrada Produção</source>
        <translation>Production Entry Details</translation>
    </message>
    <message>
        <source>F2-P&amp;roduto</source>
        <translation>F2-P&amp;roduct</translation>
    </message>
    <message>
        <source>F3-&amp;Espécie</source>
        <translation>F3-&amp;Species</translation>
    </message>
    <message>
        <source>F4-&amp;Tipif.</source>
        <translation>F4-&amp;Grade</translation>
    </message>
    <message>
        <source>F5 - &amp;Confirma</source>
        <translation>F5 - &amp;Confirm</translation>
    </message>
    <message>
        <source>F6-&amp;Qual.</source>
        <translation>F6-&amp;Qual.</translation>
    </message>
    <message>
        <source>F7-Pe&amp;so</source>
        <translation>F7-&amp;Weight</translation>
    </message>
    <message>
        <source>F8-&amp;Gancheira</source>
        <translation>F8-&amp;Hook Rack</translation>
    </message>
    <message>
        <source>F9-&amp;Tara</source>
        <translation>F9-&amp;Tare</translation>
    </message>
    <message>
        <source>F10-&amp;Ultima</source>
        <translation>F10-&amp;Last</translation>
    </message>
    <message>
        <source>Alt+F10-Et&amp;iq.</source>
        <translation>Alt+F10-&amp;Labels</translation>
    </message>
    <message>
        <source>F11-&amp;Lote</source>
        <translation>F11-L&amp;ot</translation>
    </message>
    <message>
        <source>Alt+F12-Parar</source>
        <translation>Alt+F12-Stop</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <source>&amp;Retornar Matéria-Prima</source>
        <translation>&amp;Return Raw Material</translation>
    </message>
    <message>
        <source>Forma Entrada</source>
        <translation>Entry Mode</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Reader and Scale</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Automatic Weighing</translation>
    </message>
    <message>
        <source>Pesagem Manual</source>
        <translation>Manual Weighing</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>Weight Confirmed!</translation>
    </message>
    <message>
        <source>Tara Carretilha</source>
        <translation>Trolley Tare</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Hook Rack Tare</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Pesquisa Produto</source>
        <translation>Search Product</translation>
    </message>
    <message>
        <source>Pesquisa Lote</source>
        <translation>Search Lot</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balance beam</translation>
    </message>
    <message>
        <source>Recipiente</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Varas</source>
        <translation>Rods</translation>
    </message>
    <message>
        <source>Tara Recipiente</source>
        <translation>Container tare</translation>
    </message>
    <message>
        <source>Tara Varas</source>
        <translation>Rods tare</translation>
    </message>
    <message>
        <source>Tara Total</source>
        <translation>Total tare</translation>
    </message>
    <message>
        <source>Registrado</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
    <message>
        <source>.. Aguarde executando validações</source>
        <translation>.. Please wait, running checks</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ConfiguracaoPortaSerial</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Bits de Dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Bits de Parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Controle de Fluxo</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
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
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ControleParadaProducao</name>
    <message>
        <source>Controle Parada Produção</source>
        <translation>Production Stop Control</translation>
    </message>
    <message>
        <source>Estação de Trabalho Parada</source>
        <translation>Workstation Stopped</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Estação de Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Parado desde</source>
        <translation>Stopped since</translation>
    </message>
    <message>
        <source>&amp;Logoff</source>
        <translation>&amp;Log off</translation>
    </message>
    <message>
        <source>&amp;Voltar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe Ordem de Produção Ativa.</source>
        <translation>ATTENTION! There is no active production order.</translation>
    </message>
    <message>
        <source>Erro na inserção da Parada!</source>
        <translation>Error recording the stop!</translation>
    </message>
    <message>
        <source>ATENÇÃO! É obrigatório informar o motivo da parada!</source>
        <translation>ATTENTION! The reason for the stop must be given!</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro ao gravar o motivo da parada!</source>
        <translation>Error saving the reason for the stop!</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Confirma o Logoff da Aplicação?</source>
        <translation>Log off from the application?</translation>
    </message>
</context>
<context>
    <name>mervo::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <extracomment>IDS_0: asked before deleting the current record</extracomment>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <extracomment>IDS_1: asked when a record window with unsaved changes closes</extracomment>
        <translation>Data changed. Save the record?</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Choose GRF packages</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer port</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts in use</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package description</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the printer</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>GRF file</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>mervo::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <source>Login para Liberação</source>
        <translation>Release Login</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Mensagem</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;OK &lt;F5&gt;</translation>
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
        <translation>Message</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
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
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Continuar</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Release to Accept the Weight</translation>
    </message>
    <message>
        <source>Cancela&amp;r</source>
        <translation>Cance&amp;l</translation>
    </message>
    <message>
        <source>Fecha a Janela</source>
        <translation>Closes the Window</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossa</name>
    <message>
        <source>O. P.</source>
        <comment>production order number</comment>
        <translation>P. O.</translation>
    </message>
    <message>
        <source>Descrição OP</source>
        <translation>P. O. Description</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Programada</source>
        <comment>planned quantity column</comment>
        <translation>Planned</translation>
    </message>
    <message>
        <source>Realizada</source>
        <comment>weighed quantity column</comment>
        <translation>Weighed</translation>
    </message>
    <message>
        <source>Und.</source>
        <comment>unit of measure</comment>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>vehicle licence plate</comment>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Programada</source>
        <comment>situation of a production order</comment>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Iniciada</source>
        <comment>situation of a production order</comment>
        <translation>Started</translation>
    </message>
    <message>
        <source>Ativa</source>
        <comment>situation of a production order</comment>
        <translation>Active</translation>
    </message>
    <message>
        <source>Desativada</source>
        <comment>situation of a production order</comment>
        <translation>Deactivated</translation>
    </message>
    <message>
        <source>Concluída</source>
        <comment>situation of a production order</comment>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Entrada Produção</source>
        <translation>Production Entry</translation>
    </message>
    <message>
        <source>I&amp;niciar</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Encerrar Ordem</source>
        <translation>Close Order</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Programado</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Iniciada</source>
        <comment>legend: started orders</comment>
        <translation>Started</translation>
    </message>
    <message>
        <source>Encerrada</source>
        <comment>legend: closed orders</comment>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Data ordem não pode ser maior que a atual !</source>
        <translation>The order date cannot be later than today!</translation>
    </message>
    <message>
        <source>Nenhum &quot;Local de Produção&quot; cadastrado para o usuário %1.
 Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation>No &quot;Production Site&quot; registered for user %1.
 Enter the Production Site in the Parameters to continue!</translation>
    </message>
    <message>
        <source>O. P.: %1</source>
        <comment>production order number</comment>
        <translation>P. O.: %1</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. </source>
        <translation>Operation not allowed! This production order has not been started by Production Control. </translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Ordem Já Encerrada ou Finalizada Automaticamente!</source>
        <translation>Order already closed or finished automatically!</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Deseja desativar a Entrada da Produção da O.P. %1 ? </source>
        <translation>Deactivate the Production Entry of P.O. %1? </translation>
    </message>
    <message>
        <source>Atenção!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.</source>
        <translation>P.O. %1 may have been changed by another program and its status is not correct! Refresh the screen to continue.</translation>
    </message>
    <message>
        <source>Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!</source>
        <translation>Attention! P. O. %1 has not been started. Please check!</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Enter the label number....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Settings</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossaImpressao</name>
    <message>
        <source>Impressão Pesagens Desossa</source>
        <translation>Deboning Weighings Printout</translation>
    </message>
    <message>
        <source>Tipo de Impressão do Relatório</source>
        <translation>Report Print Type</translation>
    </message>
    <message>
        <source>&amp;Analítico</source>
        <translation>&amp;Analytic</translation>
    </message>
    <message>
        <source>&amp;Sintético (Resumo)</source>
        <translation>&amp;Synthetic (Summary)</translation>
    </message>
    <message>
        <source>Fazer Quebra Pela Qualidade da Carcaça</source>
        <translation>Break Down by Carcass Quality</translation>
    </message>
    <message>
        <source>Não há nada a ser impresso!!!</source>
        <translation>There is nothing to print!!!</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Labels Read</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Manual Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Remaining</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesagemQuarteioImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PesquisaGlobal5</name>
    <message>
        <source>Iniciado</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>mervo::TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Print Port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the print port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The print port was not selected!</translation>
    </message>
    <message>
        <source>Não foi possível gravar a porta de impressão no arquivo %1!</source>
        <translation>The print port could not be saved in the file %1!</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Print_Form5</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Configura</source>
        <translation>Set&amp;up</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>mervo::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <comment>kind of accounting document column</comment>
        <translation>Doc. type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <comment>period from a day to a day</comment>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies Report</translation>
    </message>
</context>
<context>
    <name>mervo::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>mervo::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>mervo::TableReport</name>
    <message>
        <source>Emissão: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Page: %1</translation>
    </message>
</context>
<context>
    <name>mervo::ValidacaoDestinoCarcaca</name>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!<byte value="xd"/>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !<byte value="xd"/>Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>The label read was not produced by a Quartering weighing!<byte value="xd"/>The data needed to check the requirements of the destination given in the Sales Order items of this P.O. cannot be obtained!<byte value="xd"/>This label cannot be read in this P.O.!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!</source>
        <translation>Operation not allowed!<byte value="xd"/>This carcass belongs to a lot declassified for the Destination Market %1!</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; - %2 da O.V. não permite carcaças habilitada para &quot;%3&quot; - %4</source>
        <translation>The Destination Market &quot;%1&quot; - %2 of the S.O. does not allow carcasses enabled for &quot;%3&quot; - %4</translation>
    </message>
    <message>
        <source>O Mercado Destino &quot;%1&quot; da O.V. não permite a Classificação Chile &quot;%2&quot;</source>
        <translation>The Destination Market &quot;%1&quot; of the S.O. does not allow the Chile Classification &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.<byte value="xd"/>Acesse o cadastro de &quot;Destino Abate&quot; e informe as procedências permitidas!!!</source>
        <translation>The origins of the Destination Market given in the items of this Production Order are not configured.<byte value="xd"/>Open the &quot;Destino Abate&quot; register and enter the allowed origins!!!</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba &quot;Lote Matéria-Prima&quot;.</source>
        <translation>Operation not Allowed! The Slaughter Date of the Production Order must be entered on the &quot;Lote Matéria-Prima&quot; tab.</translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais!</source>
        <translation>And the destination given in the Sales Order requires these dates to be equal!</translation>
    </message>
    <message>
        <source>E o destino M.I. exige que essas datas sejam iguais!</source>
        <translation>And the home-market destination requires these dates to be equal!</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). <byte value="xd"/>%3</source>
        <translation>The slaughter date of the production order (%1) is not the slaughter date of the carcass (%2). <byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!<byte value="xd"/>Data Abate: %1<byte value="xd"/>Sequência: %2</source>
        <translation>No pH entered for this Carcass!<byte value="xd"/>Slaughter Date: %1<byte value="xd"/>Sequence: %2</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!<byte value="xd"/>PH Carcaça = %1<byte value="xd"/>PH Mercado Destino = %2 a %3</source>
        <translation>This carcass is not classified by pH!<byte value="xd"/>Carcass pH = %1<byte value="xd"/>Destination Market pH = %2 to %3</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; - Exportável na Digitação de PH. <byte value="xd"/>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified as &quot;EX&quot; - Exportable in the pH entry. <byte value="xd"/>And the destination given in the Sales Order requires the pH to be checked!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como &quot;EX&quot; ou &quot;NR&quot; - Exportável ou Não Exportável na Digitação de PH. <byte value="xd"/>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified as &quot;EX&quot; or &quot;NR&quot; - Exportable or Not Exportable in the pH entry. <byte value="xd"/>And the destination given in the Sales Order requires the pH to be checked!!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>The Carcass belongs to a Chamber that is NOT marked as Matured in the pH entry!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. <byte value="xd"/>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>The maturation time - %1 hour(s) - is longer than the interval between closing and opening the chamber (%2) - %3 hour(s) -. <byte value="xd"/>And the destination given in the Sales Order requires it to be greater or equal!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1<byte value="xd"/>Motivo(s) :%2</source>
        <translation>Operation not Allowed! The Carcass was Declassified for the Destination Market %1<byte value="xd"/>Reason(s) :%2</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de &quot;%3 à %4&quot;. <byte value="xd"/>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>This carcass has an age class(%1 - %2) that is not valid for the Sales Order Destination, which expects an age of &quot;%3 to %4&quot;. <byte value="xd"/>The destination given in the Sales Order requires a valid age!!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>No Origin allowed for this Production Order! Please check.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é &quot;%1&quot; e não está permitida para esta Ordem de Produção! Procedências permitidas: (%2)!</source>
        <translation>This raw material cannot be entered: its origin is &quot;%1&quot; and it is not allowed for this Production Order! Allowed origins: (%2)!</translation>
    </message>
</context>
<context>
    <name>mervo::ValidacaoEtiqueta</name>
    <message>
        <source>Rastreabilidade Ativada para esta OP!<byte value="xd"/><byte value="xd"/>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>Traceability Enabled for this PO!<byte value="xd"/><byte value="xd"/>The Number of Pieces given (%1) exceeded the remaining possible quantity(%2) for the Raw Material that Entered Production!</translation>
    </message>
    <message>
        <source>É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código =&gt; %1</source>
        <translation>The Plant Code must be set in the Production Lines register! Line code =&gt; %1</translation>
    </message>
    <message>
        <source>Ordem de Produção não informada!<byte value="xd"/>É necessário Informar!</source>
        <translation>Production Order not given!<byte value="xd"/>It must be given!</translation>
    </message>
    <message>
        <source>Informe o Lote!</source>
        <translation>Enter the Lot!</translation>
    </message>
    <message>
        <source>Informe o Produto!</source>
        <translation>Enter the Product!</translation>
    </message>
    <message>
        <source>Informe a Quantidade de Peças!</source>
        <translation>Enter the Number of Pieces!</translation>
    </message>
    <message>
        <source>Tara inválida, não pode ser negativa!</source>
        <translation>Invalid tare, it cannot be negative!</translation>
    </message>
    <message>
        <source>Peso inválido!<byte value="xd"/>Peso 0(zerado)!</source>
        <translation>Invalid weight!<byte value="xd"/>Weight 0(zero)!</translation>
    </message>
    <message>
        <source>Quantidade inferior à quantidade mínima exigida para cada caixa!<byte value="xd"/>( Mínimo: %1 )</source>
        <translation>Quantity below the minimum required for each box!<byte value="xd"/>( Minimum: %1 )</translation>
    </message>
    <message>
        <source>Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )</source>
        <translation>Quantity above the maximum allowed for each box! ( Maximum: %1 )</translation>
    </message>
    <message>
        <source>Item em Pausa!</source>
        <translation>Item Paused!</translation>
    </message>
    <message>
        <source>Item já concluído!</source>
        <translation>Item already completed!</translation>
    </message>
    <message>
        <source>Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !</source>
        <translation>Operation not allowed! Manual production has already been entered for product %1 and PO %2 !</translation>
    </message>
    <message>
        <source>Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!</source>
        <translation>The returned Raw Material weight exceeded the item planned in the PO!</translation>
    </message>
    <message>
        <source>Idioma não cadastrado para o produto selecionado!</source>
        <translation>Language not registered for the selected product!</translation>
    </message>
    <message>
        <source>Peso inválido!<byte value="xd"/>Deve estar entre %1 Kg e %2 Kg</source>
        <translation>Invalid weight!<byte value="xd"/>It must be between %1 Kg and %2 Kg</translation>
    </message>
    <message>
        <source>Data de Produção(%1) inválida!!<byte value="xd"/>A maior data possível setada nos parâmetros de Materiais (parâmetro &quot;Dias Futuro Estoque&quot;) é %2.<byte value="xd"/>Altere o parâmetro ou modifique a data de produção na Ordem de Produção.</source>
        <translation>Invalid Production Date(%1)!!<byte value="xd"/>The latest date allowed by the Materials parameters (parameter &quot;Future Stock Days&quot;) is %2.<byte value="xd"/>Change the parameter or the production date of the Production Order.</translation>
    </message>
    <message>
        <source>Data de Validade(%1) inválida!!</source>
        <translation>Invalid Expiry Date(%1)!!</translation>
    </message>
    <message>
        <source>Ordem de Produção não Iniciada pelo Controle de Produção!</source>
        <translation>Production Order not Started by Production Control!</translation>
    </message>
    <message>
        <source>Rendimento ativado!!!<byte value="xd"/>Produto %1 não possui &quot;parâmetro de rendimento&quot; cadastrado.<byte value="xd"/>Processo abortado!</source>
        <translation>Yield enabled!!!<byte value="xd"/>Product %1 has no &quot;yield parameter&quot; registered.<byte value="xd"/>Process aborted!</translation>
    </message>
    <message>
        <source>Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5</source>
        <translation>Attention! Not enough balance left to produce! Quantity received: %1 Kg, Quantity Produced %2 Kg. Receiving Order %3 of %4 Trace ID: %5</translation>
    </message>
    <message>
        <source>Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao menos %1Kg lançados na Entrada da Produção !</source>
        <translation>Attention! There is no balance for the Stock Return. This operation needs at least %1Kg entered in the Production Entry !</translation>
    </message>
</context>
<context>
    <name>mervo::WeighingReport</name>
    <message>
        <source>Resumo de Pesagem para Desossa - Sintético</source>
        <translation>Deboning Weighing Summary - Synthetic</translation>
    </message>
    <message>
        <source>Resumo de Pesagem para Desossa - Analítico</source>
        <translation>Deboning Weighing Summary - Analytic</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Species:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Qualidade:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Total do Produto: </source>
        <translation>Product Total: </translation>
    </message>
    <message>
        <source>Tara Média</source>
        <translation>Average Tare</translation>
    </message>
    <message>
        <source>Total da Espécie: </source>
        <translation>Species Total: </translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Total Produto:</source>
        <translation>Product Total:</translation>
    </message>
    <message>
        <source>Total Espécie:</source>
        <translation>Species Total:</translation>
    </message>
    <message>
        <source>Total Geral:</source>
        <translation>Grand Total:</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Production Order:</translation>
    </message>
    <message>
        <source>Procedência:</source>
        <translation>Origin:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Total Estimado:</source>
        <translation>Estimated Total:</translation>
    </message>
    <message>
        <source>N. Certificado:</source>
        <translation>Certificate No.:</translation>
    </message>
    <message>
        <source>Mervo - Sistemas Corporativos</source>
        <translation>Mervo - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>mervo::WeighingReportLoader</name>
    <message>
        <source>(sem espécie)</source>
        <translation>(no species)</translation>
    </message>
    <message>
        <source>(sem qualidade)</source>
        <translation>(no quality)</translation>
    </message>
</context>
<context>
    <name>mervo::WidgetPresenter</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>mervo::check::TF_VerificacaoEstacao</name>
    <message>
        <source>Verificação da Estação</source>
        <translation>Station Check</translation>
    </message>
    <message>
        <source>Terminal %1, empresa %2</source>
        <translation>Terminal %1, company %2</translation>
    </message>
    <message>
        <source>Imprimir etiqueta de teste</source>
        <translation>Print a test label</translation>
    </message>
    <message>
        <source>&amp;Verificar</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>O que fazer</source>
        <translation>What to do</translation>
    </message>
    <message>
        <source>Verificando...</source>
        <translation>Checking...</translation>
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
        <translation>warning</translation>
    </message>
    <message>
        <source>falha</source>
        <translation>failure</translation>
    </message>
    <message>
        <source>%1 ok, %2 aviso(s), %3 falha(s)</source>
        <translation>%1 ok, %2 warning(s), %3 failure(s)</translation>
    </message>
    <message>
        <source>Banco de dados</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>verifique os direitos do login da aplicação sobre as tabelas do módulo</source>
        <translation>check the application login&apos;s rights on the module&apos;s tables</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Layouts</translation>
    </message>
    <message>
        <source>verifique os direitos do login da aplicação sobre as tabelas de layouts</source>
        <translation>check the application login&apos;s rights on the layout tables</translation>
    </message>
    <message>
        <source>informe a senha do papel em MERVO_ROLE_PASSWORD ou em RolePassword= de ~/.config/mervo/database.conf (modo 600)</source>
        <translation>give the role password in MERVO_ROLE_PASSWORD or in RolePassword= of ~/.config/mervo/database.conf (mode 600)</translation>
    </message>
    <message>
        <source>%1 não responde: %2</source>
        <translation>%1 does not answer: %2</translation>
    </message>
    <message>
        <source>verifique o servidor, a porta e o banco (ServerName, Port e DatabaseName de ~/.config/mervo/database.conf, ou -h, -p e -d) e se o servidor aceita conexões desta estação</source>
        <translation>check the server, port and database (ServerName, Port and DatabaseName of ~/.config/mervo/database.conf, or -h, -p and -d) and whether the server accepts connections from this workstation</translation>
    </message>
    <message>
        <source>%1, login %2</source>
        <translation>%1, login %2</translation>
    </message>
    <message>
        <source>Papel do módulo</source>
        <translation>Module role</translation>
    </message>
    <message>
        <source>o login %1 não tem o papel MERVO_USER</source>
        <translation>the login %1 does not hold the role MERVO_USER</translation>
    </message>
    <message>
        <source>no servidor: GRANT mervo_user TO %1 (o login da aplicação, nunca um operador)</source>
        <translation>on the server: GRANT mervo_user TO %1 (the application login, never an operator)</translation>
    </message>
    <message>
        <source>a empresa %1 não existe</source>
        <translation>company %1 does not exist</translation>
    </message>
    <message>
        <source>informe o código de uma empresa cadastrada (--company)</source>
        <translation>give the code of a registered company (--company)</translation>
    </message>
    <message>
        <source>MERVO_USER habilitado; empresa %1 - %2</source>
        <translation>MERVO_USER enabled; company %1 - %2</translation>
    </message>
    <message>
        <source>Terminal %1</source>
        <translation>Terminal %1</translation>
    </message>
    <message>
        <source>não há parâmetros de balança deste terminal na empresa %1</source>
        <translation>the terminal has no scale parameters in company %1</translation>
    </message>
    <message>
        <source>cadastre o terminal nos parâmetros de balança com o nome da estação (ClientName ou o nome do computador) ou informe o nome certo em --terminal</source>
        <translation>register the terminal in the scale parameters under the workstation name (ClientName or the computer name) or give the right name with --terminal</translation>
    </message>
    <message>
        <source>cadastrado (parâmetro de balança %1)</source>
        <translation>registered (scale parameter %1)</translation>
    </message>
    <message>
        <source>Balanças</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>o terminal não tem itens de balança; a estação lê a balança com os dados do terminal</source>
        <translation>the terminal has no scale items; the station reads the scale with the terminal&apos;s settings</translation>
    </message>
    <message>
        <source>cadastre a balança do terminal como item (padrão)</source>
        <translation>register the terminal&apos;s scale as an item (default)</translation>
    </message>
    <message>
        <source>Balança do terminal</source>
        <translation>Terminal&apos;s scale</translation>
    </message>
    <message>
        <source>Balança %1 (%2)</source>
        <translation>Scale %1 (%2)</translation>
    </message>
    <message>
        <source>balança de rede sem IP ou porta</source>
        <translation>network scale without IP or port</translation>
    </message>
    <message>
        <source>informe IP e IP_PORTA no item da balança</source>
        <translation>give IP and IP_PORTA in the scale item</translation>
    </message>
    <message>
        <source>nenhuma porta serial configurada</source>
        <translation>no serial port configured</translation>
    </message>
    <message>
        <source>informe a porta (COM1 a COM20) no item da balança ou no terminal</source>
        <translation>give the port (COM1 to COM20) in the scale item or the terminal</translation>
    </message>
    <message>
        <source>a porta %1 não abriu: %2</source>
        <translation>port %1 did not open: %2</translation>
    </message>
    <message>
        <source>erro ao abrir</source>
        <translation>error while opening</translation>
    </message>
    <message>
        <source>verifique se a balança está ligada e acessível em %1</source>
        <translation>check that the scale is on and reachable at %1</translation>
    </message>
    <message>
        <source>verifique o cabo, o mapa de portas (MERVO_PORT_MAP ou SerialPorts/%1) e se outro programa (uma estação aberta) não está com a porta</source>
        <translation>check the cable, the port map (MERVO_PORT_MAP or SerialPorts/%1) and whether another program (an open station) holds the port</translation>
    </message>
    <message>
        <source>%1: %2 kg %3, primeiro quadro lido em %4 ms</source>
        <translation>%1: %2 kg %3, first frame read in %4 ms</translation>
    </message>
    <message>
        <source>estável</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>instável</source>
        <translation>unstable</translation>
    </message>
    <message>
        <source>%1: quadro da rotina %2 recebido em %3 ms</source>
        <translation>%1: frame of routine %2 received in %3 ms</translation>
    </message>
    <message>
        <source>%1: %2 quadro(s) recebido(s), nenhum lido pela rotina de leitura (peso na posição %3, %4 caracteres, %5 decimais); último: &quot;%6&quot;</source>
        <translation>%1: %2 frame(s) received, none read by the reading routine (weight at position %3, %4 characters, %5 decimals); last: &quot;%6&quot;</translation>
    </message>
    <message>
        <source>confira o modelo da balança e as posições do peso no cadastro com o formato que a balança envia</source>
        <translation>compare the scale model and the weight positions of its settings with the format the scale sends</translation>
    </message>
    <message>
        <source>%1: a conexão caiu antes do primeiro quadro</source>
        <translation>%1: the connection dropped before the first frame</translation>
    </message>
    <message>
        <source>verifique se outro programa não está conectado à balança e se ela aceita esta estação</source>
        <translation>check whether another program is connected to the scale and whether it accepts this workstation</translation>
    </message>
    <message>
        <source>%1: nenhum quadro em %2 s</source>
        <translation>%1: no frame in %2 s</translation>
    </message>
    <message>
        <source>verifique se a balança está ligada e transmitindo, a velocidade da linha e os caracteres de início (%1) e fim (%2) do quadro</source>
        <translation>check that the scale is on and sending, the line speed and the frame&apos;s start (%1) and stop (%2) characters</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>leitor de teclado: nenhuma porta a abrir</source>
        <translation>keyboard reader: no port to open</translation>
    </message>
    <message>
        <source>tipo de leitor &quot;%1&quot; desconhecido: a estação não abre leitor</source>
        <translation>unknown reader type &quot;%1&quot;: the station opens no reader</translation>
    </message>
    <message>
        <source>informe S (serial) ou L (teclado) em TIPO_LEITOR do terminal</source>
        <translation>give S (serial) or L (keyboard) in the terminal&apos;s TIPO_LEITOR</translation>
    </message>
    <message>
        <source>leitor serial sem porta configurada</source>
        <translation>serial reader without a configured port</translation>
    </message>
    <message>
        <source>informe PORTA_LEITOR (COM1 a COM20) do terminal</source>
        <translation>give the terminal&apos;s PORTA_LEITOR (COM1 to COM20)</translation>
    </message>
    <message>
        <source>porta %1 aberta</source>
        <translation>port %1 open</translation>
    </message>
    <message>
        <source>porta %1 aberta, nenhum código lido em %2 s</source>
        <translation>port %1 open, no code read in %2 s</translation>
    </message>
    <message>
        <source>leia uma etiqueta durante a espera; confira os textos de início e fim do leitor no terminal</source>
        <translation>scan a label while it waits; check the reader&apos;s start and stop texts in the terminal</translation>
    </message>
    <message>
        <source>porta %1: %2</source>
        <translation>port %1: %2</translation>
    </message>
    <message>
        <source>Impressora de etiquetas</source>
        <translation>Label printer</translation>
    </message>
    <message>
        <source>nenhuma porta de impressora escolhida</source>
        <translation>no printer port chosen</translation>
    </message>
    <message>
        <source>escolha a porta no botão Impressora da estação (PORTIMPRESSORA.INI)</source>
        <translation>choose the port with the station&apos;s Printer button (PORTIMPRESSORA.INI)</translation>
    </message>
    <message>
        <source>%1: fila %2 do CUPS</source>
        <translation>%1: CUPS queue %2</translation>
    </message>
    <message>
        <source>%1: nenhuma fila do CUPS tem GENERIC no nome</source>
        <translation>%1: no CUPS queue has GENERIC in its name</translation>
    </message>
    <message>
        <source>crie a fila raw da impressora (lpadmin -p GENERIC -v &lt;dispositivo&gt; -m raw -E)</source>
        <translation>create the printer&apos;s raw queue (lpadmin -p GENERIC -v &lt;device&gt; -m raw -E)</translation>
    </message>
    <message>
        <source>%1: não há impressora padrão no CUPS</source>
        <translation>%1: CUPS has no default printer</translation>
    </message>
    <message>
        <source>defina a impressora padrão (lpoptions -d &lt;fila&gt;)</source>
        <translation>set the default printer (lpoptions -d &lt;queue&gt;)</translation>
    </message>
    <message>
        <source>%1: impressora padrão %2</source>
        <translation>%1: default printer %2</translation>
    </message>
    <message>
        <source>%1: sem conexão com %2 (%3)</source>
        <translation>%1: no connection to %2 (%3)</translation>
    </message>
    <message>
        <source>verifique se a impressora está ligada, na rede, e aceita conexões na porta %1</source>
        <translation>check that the printer is on, on the network, and accepts connections on port %1</translation>
    </message>
    <message>
        <source>%1: a impressora recusou a conexão (%2)</source>
        <translation>%1: the printer refused the connection (%2)</translation>
    </message>
    <message>
        <source>verifique se outra estação ocupa a impressora ou se ela está em erro (papel, ribbon, tampa)</source>
        <translation>check whether another workstation holds the printer or it is in error (paper, ribbon, cover)</translation>
    </message>
    <message>
        <source>%1: conexão aceita</source>
        <translation>%1: connection accepted</translation>
    </message>
    <message>
        <source>%1: o dispositivo %2 não existe</source>
        <translation>%1: device %2 does not exist</translation>
    </message>
    <message>
        <source>ligue a impressora ou corrija a porta (Impressoras/LPTn, SerialPorts/COMn ou o caminho)</source>
        <translation>switch the printer on or correct the port (Impressoras/LPTn, SerialPorts/COMn or the path)</translation>
    </message>
    <message>
        <source>%1: sem permissão de escrita em %2</source>
        <translation>%1: no write permission on %2</translation>
    </message>
    <message>
        <source>dê ao usuário da estação acesso ao dispositivo (grupo lp ou dialout)</source>
        <translation>give the station&apos;s user access to the device (group lp or dialout)</translation>
    </message>
    <message>
        <source>%1: %2 pode ser escrito</source>
        <translation>%1: %2 is writable</translation>
    </message>
    <message>
        <source>Etiqueta de teste</source>
        <translation>Test label</translation>
    </message>
    <message>
        <source>não impressa: a porta da impressora falhou acima</source>
        <translation>not printed: the printer port failed above</translation>
    </message>
    <message>
        <source>corrija a impressora e repita com --print-test</source>
        <translation>correct the printer and repeat with --print-test</translation>
    </message>
    <message>
        <source>enviada para %1</source>
        <translation>sent to %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>verifique se a impressora está pronta (papel, ribbon, tampa) e repita</source>
        <translation>check that the printer is ready (paper, ribbon, cover) and repeat</translation>
    </message>
    <message>
        <source>Linha %1 (%2)</source>
        <translation>Line %1 (%2)</translation>
    </message>
    <message>
        <source>não imprime etiqueta de linha</source>
        <translation>prints no line label</translation>
    </message>
    <message>
        <source>imprime etiqueta de linha, mas não tem layout</source>
        <translation>prints a line label but has no layout</translation>
    </message>
    <message>
        <source>informe o layout de etiqueta no cadastro da linha de produção</source>
        <translation>give the label layout in the production line&apos;s settings</translation>
    </message>
    <message>
        <source>o layout %1 não existe</source>
        <translation>layout %1 does not exist</translation>
    </message>
    <message>
        <source>informe um layout cadastrado no cadastro da linha de produção</source>
        <translation>give a registered layout in the production line&apos;s settings</translation>
    </message>
    <message>
        <source>o layout %1 está inativo</source>
        <translation>layout %1 is inactive</translation>
    </message>
    <message>
        <source>ative o layout ou escolha outro para a linha</source>
        <translation>activate the layout or choose another for the line</translation>
    </message>
    <message>
        <source>o layout %1 não tem comando SQL</source>
        <translation>layout %1 has no SQL statement</translation>
    </message>
    <message>
        <source>cadastre o comando SQL do layout</source>
        <translation>give the layout&apos;s SQL statement</translation>
    </message>
    <message>
        <source>resolução da impressora &quot;%1&quot; desconhecida (1 = 203, 2 = 300, 3 = 600 dpi)</source>
        <translation>unknown printer resolution &quot;%1&quot; (1 = 203, 2 = 300, 3 = 600 dpi)</translation>
    </message>
    <message>
        <source>corrija RESOLUCAO_IMPRESSORA_ZEBRA do terminal</source>
        <translation>correct the terminal&apos;s RESOLUCAO_IMPRESSORA_ZEBRA</translation>
    </message>
    <message>
        <source>o layout %1 não tem modelo de %2 dpi, a resolução da impressora do terminal</source>
        <translation>layout %1 has no %2 dpi template, the resolution of the terminal&apos;s printer</translation>
    </message>
    <message>
        <source>cadastre o modelo de %1 dpi do layout ou corrija RESOLUCAO_IMPRESSORA_ZEBRA do terminal</source>
        <translation>give the layout&apos;s %1 dpi template or correct the terminal&apos;s RESOLUCAO_IMPRESSORA_ZEBRA</translation>
    </message>
    <message>
        <source>layout %1 ativo, modelo de %2 dpi</source>
        <translation>layout %1 active, %2 dpi template</translation>
    </message>
    <message>
        <source>o layout %1 não tem campos</source>
        <translation>layout %1 has no fields</translation>
    </message>
    <message>
        <source>cadastre os registros e campos do layout</source>
        <translation>give the layout&apos;s records and fields</translation>
    </message>
    <message>
        <source>layout %1 ativo, %2 campos</source>
        <translation>layout %1 active, %2 fields</translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>nenhuma linha de produção ativa para este terminal</source>
        <translation>no active production line for this terminal</translation>
    </message>
    <message>
        <source>ative as linhas de desossa da empresa ou atribua ordens ao terminal</source>
        <translation>activate the company&apos;s deboning lines or assign orders to the terminal</translation>
    </message>
    <message>
        <source>Som %1</source>
        <translation>Sound %1</translation>
    </message>
    <message>
        <source>%1 não existe: a estação toca o bipe no lugar</source>
        <translation>%1 does not exist: the station beeps instead</translation>
    </message>
    <message>
        <source>copie o arquivo WAV para %1</source>
        <translation>copy the WAV file to %1</translation>
    </message>
    <message>
        <source>não existe: a porta da janela Porta Impressão ainda não foi escolhida</source>
        <translation>does not exist: the Print Port window&apos;s port was not chosen yet</translation>
    </message>
    <message>
        <source>escolha a porta na janela Porta Impressão</source>
        <translation>choose the port in the Print Port window</translation>
    </message>
    <message>
        <source>não existe: a estação imprime na porta padrão (%1)</source>
        <translation>does not exist: the station prints to the default port (%1)</translation>
    </message>
    <message>
        <source>escolha a impressora no botão Impressora da estação</source>
        <translation>choose the printer with the station&apos;s Printer button</translation>
    </message>
    <message>
        <source>ainda não existe: a estação o grava ao fechar suas portas seriais</source>
        <translation>does not exist yet: the station writes it when it closes its serial ports</translation>
    </message>
    <message>
        <source>Arquivo %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>não pode ser lido (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>dê ao usuário da estação leitura e escrita em %1</source>
        <translation>give the station&apos;s user read and write access to %1</translation>
    </message>
    <message>
        <source>legível</source>
        <translation>readable</translation>
    </message>
</context>
</TS>
