/*
 * Answers two needs from one read-only table of service items: the description of an item whose
 * number is known, and a walk over the whole list by position. The lookup goes by binary search on
 * the item number, so it depends on the ascending order of the rows; the walk pairs the row count
 * with a read by index and follows that same order. An item number got from the walk can be handed
 * to the lookup to get its text. The functions keep no state between calls and can be called in
 * any order. Input that matches nothing gives an empty text or 0, not an error.
 */
#include "dfe/nfse/ProvedoresNFSe.h"

#include <algorithm>
#include <iterator>

namespace zvnfs {

namespace {

// The national service list of Lei Complementar 116/2003, keyed by the item number without its
// point, in ascending order. Written without accents as the providers' tables are, but for the
// three items the municipalities' lists carry with them (15.20, 27.98, 64.91).
struct TItemLC116 {
    // The item number as a plain decimal integer: the group times 100 plus the two-digit subitem,
    // so 1.01 is 101, 7.02 is 702 and 14.01 is 1401. Group and subitem come back as Item / 100 and
    // Item % 100: 1401 gives 14 and 1. Groups below 10 are written without a leading zero, and
    // must stay so, because C++ reads a literal such as 0101 as octal, which is 65 and would break
    // both the value and the sort order. This is the search key, so each number appears in one row
    // only.
    int Item;
    // Points at a string literal, which lives as long as the program, so a row owns nothing and
    // nothing has to be freed. The encoding matters for the rows with accented letters: their
    // bytes must reach the program as UTF-8, since the lookup decodes them as such. A row in plain
    // ASCII reads the same either way, so a wrong source or compiler character set would show up
    // in the accented rows alone and could go unnoticed in a quick test.
    const char* Descricao; // UTF-8
};

// Rows must stay in strictly ascending order of Item, because the lookup halves the table by
// comparing numbers. A row put out of place compiles without complaint but may no longer be found,
// and can hide its neighbours too. The numbers have gaps (1518 is followed by 1520, 2701 by 2798),
// so a position can't be worked out from an item number. Rows reading "(VETADO)", such as 301 and
// 714, are ordinary rows: they are counted, walked and found like the others. Long texts are
// adjacent literals joined by the compiler, so each piece but the last needs its own trailing
// space.
const TItemLC116 kItensLC116[] = {
    {101, "Analise e desenvolvimento de sistemas."},
    {102, "Programacao."},
    {103, "Processamento de dados e congeneres."},
    {104, "Elaboracao de programas de computadores, inclusive de jogos eletronicos."},
    {105, "Licenciamento ou cessao de direito de uso de programas de computacao."},
    {106, "Assessoria e consultoria em informatica."},
    {107, "Suporte tecnico em informatica, inclusive instalacao, configuracao e manutencao de programas "
          "de computacao e bancos de dados."},
    {108, "Planejamento, confeccao, manutencao e atualizacao de paginas eletronicas."},
    {201, "Servicos de pesquisas e desenvolvimento de qualquer natureza."},
    {301, "(VETADO)"},
    {302, "Cessao de direito de uso de marcas e de sinais de propaganda."},
    {303, "Exploracao de saloes de festas, centro de convencoes, escritorios virtuais, stands, quadras "
          "esportivas, estadios, ginasios, auditorios, casas de espetaculos, parques de diversoes, "
          "canchas e congeneres, para realizacao de eventos ou negocios de qualquer natureza."},
    {304, "Locacao, sublocacao, arrendamento, direito de passagem ou permissao de uso, compartilhado ou "
          "nao, de ferrovia, rodovia, postes, cabos, dutos e condutos de qualquer natureza."},
    {305, "Cessao de andaimes, palcos, coberturas e outras estruturas de uso temporario."},
    {401, "Medicina e biomedicina."},
    {402, "Analises clinicas, patologia, eletricidade medica, radioterapia, quimioterapia, "
          "ultra-sonografia, ressonancia magnetica, radiologia, tomografia e congeneres."},
    {403, "Hospitais, clinicas, laboratorios, sanatorios, manicomios, casas de saude, prontos-socorros, "
          "ambulatorios e congeneres."},
    {404, "Instrumentacao cirurgica."},
    {405, "Acupuntura."},
    {406, "Enfermagem, inclusive servicos auxiliares."},
    {407, "Servicos farmaceuticos."},
    {408, "Terapia ocupacional, fisioterapia e fonoaudiologia."},
    {409, "Terapias de qualquer especie destinadas ao tratamento fisico, organico e mental."},
    {410, "Nutricao."},
    {411, "Obstetricia."},
    {412, "Odontologia."},
    {413, "Ortoptica."},
    {414, "Proteses sob encomenda."},
    {415, "Psicanalise."},
    {416, "Psicologia."},
    {417, "Casas de repouso e de recuperacao, creches, asilos e congeneres."},
    {418, "Inseminacao artificial, fertilizacao in vitro e congeneres."},
    {419, "Bancos de sangue, leite, pele, olhos, ovulos, semen e congeneres."},
    {420, "Coleta de sangue, leite, tecidos, semen, orgaos e materiais biologicos de qualquer especie."},
    {421, "Unidade de atendimento, assistencia ou tratamento movel e congeneres."},
    {422, "Planos de medicina de grupo ou individual e convenios para prestacao de assistencia medica, "
          "hospitalar, odontologica e congeneres."},
    {423, "Outros planos de saude que se cumpram atraves de servicos de terceiros contratados, "
          "credenciados, cooperados ou apenas pagos pelo operador do plano mediante indicacao do "
          "beneficiario."},
    {501, "Medicina veterinaria e zootecnia."},
    {502, "Hospitais, clinicas, ambulatorios, prontos-socorros e congeneres, na area veterinaria."},
    {503, "Laboratorios de analise na area veterinaria."},
    {504, "Inseminacao artificial, fertilizacao in vitro e congeneres."},
    {505, "Bancos de sangue e de orgaos e congeneres."},
    {506, "Coleta de sangue, leite, tecidos, semen, orgaos e materiais biologicos de qualquer especie."},
    {507, "Unidade de atendimento, assistencia ou tratamento movel e congeneres."},
    {508, "Guarda, tratamento, amestramento, embelezamento, alojamento e congeneres."},
    {509, "Planos de atendimento e assistencia medico-veterinaria."},
    {601, "Barbearia, cabeleireiros, manicuros, pedicuros e congeneres."},
    {602, "Esteticistas, tratamento de pele, depilacao e congeneres."},
    {603, "Banhos, duchas, sauna, massagens e congeneres."},
    {604, "Ginastica, danca, esportes, natacao, artes marciais e demais atividades fisicas."},
    {605, "Centros de emagrecimento, spa e congeneres."},
    {701, "Engenharia, agronomia, agrimensura, arquitetura, geologia, urbanismo, paisagismo e congeneres."},
    {702, "Execucao, por administracao, empreitada ou subempreitada, de obras de construcao civil, "
          "hidraulica ou eletrica e de outras obras semelhantes, inclusive sondagem, perfuracao de pocos, "
          "escavacao, drenagem e irrigacao, terraplanagem, pavimentacao, concretagem e a instalacao e "
          "montagem de produtos, pecas e equipamentos (exceto o fornecimento de mercadorias produzidas "
          "pelo prestador de servicos fora do local da prestacao dos servicos, que fica sujeito ao ICMS)."},
    {703, "Elaboracao de planos diretores, estudos de viabilidade, estudos organizacionais e outros, "
          "relacionados com obras e servicos de engenharia; elaboracao de anteprojetos, projetos basicos "
          "e projetos executivos para trabalhos de engenharia."},
    {704, "Demolicao."},
    {705, "Reparacao, conservacao e reforma de edificios, estradas, pontes, portos e congeneres (exceto o "
          "fornecimento de mercadorias produzidas pelo prestador dos servicos, fora do local da prestacao "
          "dos servicos, que fica sujeito ao ICMS)."},
    {706, "Colocacao e instalacao de tapetes, carpetes, assoalhos, cortinas, revestimentos de parede, "
          "vidros, divisorias, placas de gesso e congeneres, com material fornecido pelo tomador do "
          "servico."},
    {707, "Recuperacao, raspagem, polimento e lustracao de pisos e congeneres."},
    {708, "Calafetacao."},
    {709, "Varricao, coleta, remocao, incineracao, tratamento, reciclagem, separacao e destinacao final "
          "de lixo, rejeitos e outros residuos quaisquer."},
    {710, "Limpeza, manutencao e conservacao de vias e logradouros publicos, imoveis, chamines, piscinas, "
          "parques, jardins e congeneres."},
    {711, "Decoracao e jardinagem, inclusive corte e poda de arvores."},
    {712, "Controle e tratamento de efluentes de qualquer natureza e de agentes fisicos, quimicos e "
          "biologicos."},
    {713, "Dedetizacao, desinfeccao, desinsetizacao, imunizacao, higienizacao, desratizacao, pulverizacao "
          "e congeneres."},
    {714, "(VETADO)"},
    {715, "(VETADO)"},
    {716, "Florestamento, reflorestamento, semeadura, adubacao e congeneres."},
    {717, "Escoramento, contencao de encostas e servicos congeneres."},
    {718, "Limpeza e dragagem de rios, portos, canais, baias, lagos, lagoas, represas, acudes e congeneres."},
    {719, "Acompanhamento e fiscalizacao da execucao de obras de engenharia, arquitetura e urbanismo."},
    {720, "Aerofotogrametria (inclusive interpretacao), cartografia, mapeamento, levantamentos "
          "topograficos, batimetricos, geograficos, geodesicos, geologicos, geofisicos e congeneres."},
    {721, "Pesquisa, perfuracao, cimentacao, mergulho, perfilagem, concretacao, testemunhagem, pescaria, "
          "estimulacao e outros servicos relacionados com a exploracao e explotacao de petroleo, gas "
          "natural e de outros recursos minerais."},
    {722, "Nucleacao e bombardeamento de nuvens e congeneres."},
    {801, "Ensino regular pre-escolar, fundamental, medio e superior."},
    {802, "Instrucao, treinamento, orientacao pedagogica e educacional, avaliacao de conhecimentos de "
          "qualquer natureza."},
    {901, "Hospedagem de qualquer natureza em hoteis, apart-service condominiais, flat, apart-hoteis, "
          "hoteis residencia, residence-service, suite service, hotelaria maritima, moteis, pensoes e "
          "congeneres; ocupacao por temporada com fornecimento de servico (o valor da alimentacao e "
          "gorjeta, quando incluido no preco da diaria, fica sujeito ao Imposto Sobre Servicos)."},
    {902, "Agenciamento, organizacao, promocao, intermediacao e execucao de programas de turismo, "
          "passeios, viagens, excursoes, hospedagens e congeneres."},
    {903, "Guias de turismo."},
    {1001, "Agenciamento, corretagem ou intermediacao de cambio, de seguros, de cartoes de credito, de "
           "planos de saude e de planos de previdencia privada."},
    {1002, "Agenciamento, corretagem ou intermediacao de titulos em geral, valores mobiliarios e "
           "contratos quaisquer."},
    {1003, "Agenciamento, corretagem ou intermediacao de direitos de propriedade industrial, artistica ou "
           "literaria."},
    {1004, "Agenciamento, corretagem ou intermediacao de contratos de arrendamento mercantil (leasing), "
           "de franquia (franchising) e de faturizacao (factoring)."},
    {1005, "Agenciamento, corretagem ou intermediacao de bens moveis ou imoveis, nao abrangidos em outros "
           "itens ou subitens, inclusive aqueles realizados no ambito de Bolsas de Mercadorias e Futuros, "
           "por quaisquer meios."},
    {1006, "Agenciamento maritimo."},
    {1007, "Agenciamento de noticias."},
    {1008, "Agenciamento de publicidade e propaganda, inclusive o agenciamento de veiculacao por "
           "quaisquer meios."},
    {1009, "Representacao de qualquer natureza, inclusive comercial."},
    {1010, "Distribuicao de bens de terceiros."},
    {1101, "Guarda e estacionamento de veiculos terrestres automotores, de aeronaves e de embarcacoes."},
    {1102, "Vigilancia, seguranca ou monitoramento de bens e pessoas."},
    {1103, "Escolta, inclusive de veiculos e cargas."},
    {1104, "Armazenamento, deposito, carga, descarga, arrumacao e guarda de bens de qualquer especie."},
    {1201, "Espetaculos teatrais."},
    {1202, "Exibicoes cinematograficas."},
    {1203, "Espetaculos circenses."},
    {1204, "Programas de auditorio."},
    {1205, "Parques de diversoes, centros de lazer e congeneres."},
    {1206, "Boates, taxi-dancing e congeneres."},
    {1207, "Shows, ballet, dancas, desfiles, bailes, operas, concertos, recitais, festivais e congeneres."},
    {1208, "Feiras, exposicoes, congressos e congeneres."},
    {1209, "Bilhares, boliches e diversoes eletronicas ou nao."},
    {1210, "Corridas e competicoes de animais."},
    {1211, "Competicoes esportivas ou de destreza fisica ou intelectual, com ou sem a participacao do "
           "espectador."},
    {1212, "Execucao de musica."},
    {1213, "Producao, mediante ou sem encomenda previa, de eventos, espetaculos, entrevistas, shows, "
           "ballet, dancas, desfiles, bailes, teatros, operas, concertos, recitais, festivais e "
           "congeneres."},
    {1214, "Fornecimento de musica para ambientes fechados ou nao, mediante transmissao por qualquer "
           "processo."},
    {1215, "Desfiles de blocos carnavalescos ou folcloricos, trios eletricos e congeneres."},
    {1216, "Exibicao de filmes, entrevistas, musicais, espetaculos, shows, concertos, desfiles, operas, "
           "competicoes esportivas, de destreza intelectual ou congeneres."},
    {1217, "Recreacao e animacao, inclusive em festas e eventos de qualquer natureza."},
    {1301, "(VETADO)"},
    {1302, "Fonografia ou gravacao de sons, inclusive trucagem, dublagem, mixagem e congeneres."},
    {1303, "Fotografia e cinematografia, inclusive revelacao, ampliacao, copia, reproducao, trucagem e "
           "congeneres."},
    {1304, "Reprografia, microfilmagem e digitalizacao."},
    {1305, "Composicao grafica, fotocomposicao, clicheria, zincografia, litografia, fotolitografia."},
    {1401, "Lubrificacao, limpeza, lustracao, revisao, carga e recarga, conserto, restauracao, blindagem, "
           "manutencao e conservacao de maquinas, veiculos, aparelhos, equipamentos, motores, elevadores "
           "ou de qualquer objeto (exceto pecas e partes empregadas, que ficam sujeitas ao ICMS)."},
    {1402, "Assistencia tecnica."},
    {1403, "Recondicionamento de motores (exceto pecas e partes empregadas, que ficam sujeitas ao ICMS)."},
    {1404, "Recauchutagem ou regeneracao de pneus."},
    {1405, "Restauracao, recondicionamento, acondicionamento, pintura, beneficiamento, lavagem, secagem, "
           "tingimento, galvanoplastia, anodizacao, corte, recorte, polimento, plastificacao e "
           "congeneres, de objetos quaisquer."},
    {1406, "Instalacao e montagem de aparelhos, maquinas e equipamentos, inclusive montagem industrial, "
           "prestados ao usuario final, exclusivamente com material por ele fornecido."},
    {1407, "Colocacao de molduras e congeneres."},
    {1408, "Encadernacao, gravacao e douracao de livros, revistas e congeneres."},
    {1409, "Alfaiataria e costura, quando o material for fornecido pelo usuario final, exceto aviamento."},
    {1410, "Tinturaria e lavanderia."},
    {1411, "Tapecaria e reforma de estofamentos em geral."},
    {1412, "Funilaria e lanternagem."},
    {1413, "Carpintaria e serralheria."},
    {1501, "Administracao de fundos quaisquer, de consorcio, de cartao de credito ou debito e congeneres, "
           "de carteira de clientes, de cheques pre-datados e congeneres."},
    {1502, "Abertura de contas em geral, inclusive conta-corrente, conta de investimentos e aplicacao e "
           "caderneta de poupanca, no Pais e no exterior, bem como a manutencao das referidas contas "
           "ativas e inativas."},
    {1503, "Locacao e manutencao de cofres particulares, de terminais eletronicos, de terminais de "
           "atendimento e de bens e equipamentos em geral."},
    {1504, "Fornecimento ou emissao de atestados em geral, inclusive atestado de idoneidade, atestado de "
           "capacidade financeira e congeneres."},
    {1505, "Cadastro, elaboracao de ficha cadastral, renovacao cadastral e congeneres, inclusao ou "
           "exclusao no Cadastro de Emitentes de Cheques sem Fundos - CCF ou em quaisquer outros bancos "
           "cadastrais."},
    {1506, "Emissao, reemissao e fornecimento de avisos, comprovantes e documentos em geral; abono de "
           "firmas; coleta e entrega de documentos, bens e valores; comunicacao com outra agencia ou com "
           "a administracao central; licenciamento eletronico de veiculos; transferencia de veiculos; "
           "agenciamento fiduciario ou depositario; devolucao de bens em custodia."},
    {1507, "Acesso, movimentacao, atendimento e consulta a contas em geral, por qualquer meio ou "
           "processo, inclusive por telefone, fac-simile, internet e telex, acesso a terminais de "
           "atendimento, inclusive vinte e quatro horas; acesso a outro banco e a rede compartilhada; "
           "fornecimento de saldo, extrato e demais informacoes relativas a contas em geral, por qualquer "
           "meio ou processo."},
    {1508, "Emissao, reemissao, alteracao, cessao, substituicao, cancelamento e registro de contrato de "
           "credito; estudo, analise e avaliacao de operacoes de credito; emissao, concessao, alteracao "
           "ou contratacao de aval, fianca, anuencia e congeneres; servicos relativos a abertura de "
           "credito, para quaisquer fins."},
    {1509, "Arrendamento mercantil (leasing) de quaisquer bens, inclusive cessao de direitos e "
           "obrigacoes, substituicao de garantia, alteracao, cancelamento e registro de contrato, e "
           "demais servicos relacionados ao arrendamento mercantil (leasing)."},
    {1510, "Servicos relacionados a cobrancas, recebimentos ou pagamentos em geral, de titulos quaisquer, "
           "de contas ou carnes, de cambio, de tributos e por conta de terceiros, inclusive os efetuados "
           "por meio eletronico, automatico ou por maquinas de atendimento; fornecimento de posicao de "
           "cobranca, recebimento ou pagamento; emissao de carnes, fichas de compensacao, impressos e "
           "documentos em geral."},
    {1511, "Devolucao de titulos, protesto de titulos, sustacao de protesto, manutencao de titulos, "
           "reapresentacao de titulos, e demais servicos a eles relacionados."},
    {1512, "Custodia em geral, inclusive de titulos e valores mobiliarios."},
    {1513, "Servicos relacionados a operacoes de cambio em geral, edicao, alteracao, prorrogacao, "
           "cancelamento e baixa de contrato de cambio; emissao de registro de exportacao ou de credito; "
           "cobranca ou deposito no exterior; emissao, fornecimento e cancelamento de cheques de viagem; "
           "fornecimento, transferencia, cancelamento e demais servicos relativos a carta de credito de "
           "importacao, exportacao e garantias recebidas; envio e recebimento de mensagens em geral "
           "relacionadas a operacoes de cambio."},
    {1514, "Fornecimento, emissao, reemissao, renovacao e manutencao de cartao magnetico, cartao de "
           "credito, cartao de debito, cartao salario e congeneres."},
    {1515, "Compensacao de cheques e titulos quaisquer; servicos relacionados a deposito, inclusive "
           "deposito identificado, a saque de contas quaisquer, por qualquer meio ou processo, inclusive "
           "em terminais eletronicos e de atendimento."},
    {1516, "Emissao, reemissao, liquidacao, alteracao, cancelamento e baixa de ordens de pagamento, "
           "ordens de credito e similares, por qualquer meio ou processo; servicos relacionados a "
           "transferencia de valores, dados, fundos, pagamentos e similares, inclusive entre contas em "
           "geral."},
    {1517, "Emissao, fornecimento, devolucao, sustacao, cancelamento e oposicao de cheques quaisquer, "
           "avulso ou por talao."},
    {1518, "Servicos relacionados a credito imobiliario, avaliacao e vistoria de imovel ou obra, analise "
           "tecnica e juridica, emissao, reemissao, alteracao, transferencia e renegociacao de contrato, "
           "emissao e reemissao do termo de quitacao e demais servicos relacionados a credito "
           "imobiliario."},
    {1520, "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
    {1601, "Servicos de transporte de natureza municipal."},
    {1701, "Assessoria ou consultoria de qualquer natureza, nao contida em outros itens desta lista; "
           "analise, exame, pesquisa, coleta, compilacao e fornecimento de dados e informacoes de "
           "qualquer natureza, inclusive cadastro e similares."},
    {1702, "Datilografia, digitacao, estenografia, expediente, secretaria em geral, resposta audivel, "
           "redacao, edicao, interpretacao, revisao, traducao, apoio e infra-estrutura administrativa e "
           "congeneres."},
    {1703, "Planejamento, coordenacao, programacao ou organizacao tecnica, financeira ou administrativa."},
    {1704, "Recrutamento, agenciamento, selecao e colocacao de mao-de-obra."},
    {1705, "Fornecimento de mao-de-obra, mesmo em carater temporario, inclusive de empregados ou "
           "trabalhadores, avulsos ou temporarios, contratados pelo prestador de servico."},
    {1706, "Propaganda e publicidade, inclusive promocao de vendas, planejamento de campanhas ou sistemas "
           "de publicidade, elaboracao de desenhos, textos e demais materiais publicitarios."},
    {1707, "(VETADO)"},
    {1708, "Franquia (franchising)."},
    {1709, "Pericias, laudos, exames tecnicos e analises tecnicas."},
    {1710, "Planejamento, organizacao e administracao de feiras, exposicoes, congressos e congeneres."},
    {1711, "Organizacao de festas e recepcoes; bufe (exceto o fornecimento de alimentacao e bebidas, que "
           "fica sujeito ao ICMS)."},
    {1712, "Administracao em geral, inclusive de bens e negocios de terceiros."},
    {1713, "Leilao e congeneres."},
    {1714, "Advocacia."},
    {1715, "Arbitragem de qualquer especie, inclusive juridica."},
    {1716, "Auditoria."},
    {1717, "Analise de Organizacao e Metodos."},
    {1718, "Atuaria e calculos tecnicos de qualquer natureza."},
    {1719, "Contabilidade, inclusive servicos tecnicos e auxiliares."},
    {1720, "Consultoria e assessoria economica ou financeira."},
    {1721, "Estatistica."},
    {1722, "Cobranca em geral."},
    {1723, "Assessoria, analise, avaliacao, atendimento, consulta, cadastro, selecao, gerenciamento de "
           "informacoes, administracao de contas a receber ou a pagar e em geral, relacionados a "
           "operacoes de faturizacao (factoring)."},
    {1724, "Apresentacao de palestras, conferencias, seminarios e congeneres."},
    {1801, "Servicos de regulacao de sinistros vinculados a contratos de seguros; inspecao e avaliacao de "
           "riscos para cobertura de contratos de seguros; prevencao e gerencia de riscos seguraveis e "
           "congeneres."},
    {1901, "Servicos de distribuicao e venda de bilhetes e demais produtos de loteria, bingos, cartoes, "
           "pules ou cupons de apostas, sorteios, premios, inclusive os decorrentes de titulos de "
           "capitalizacao e congeneres."},
    {2001, "Servicos portuarios, ferroportuarios, utilizacao de porto, movimentacao de passageiros, "
           "reboque de embarcacoes, rebocador escoteiro, atracacao, desatracacao, servicos de praticagem, "
           "capatazia, armazenagem de qualquer natureza, servicos acessorios, movimentacao de "
           "mercadorias, servicos de apoio maritimo, de movimentacao ao largo, servicos de armadores, "
           "estiva, conferencia, logistica e congeneres."},
    {2002, "Servicos aeroportuarios, utilizacao de aeroporto, movimentacao de passageiros, armazenagem de "
           "qualquer natureza, capatazia, movimentacao de aeronaves, servicos de apoio aeroportuarios, "
           "servicos acessorios, movimentacao de mercadorias, logistica e congeneres."},
    {2003, "Servicos de terminais rodoviarios, ferroviarios, metroviarios, movimentacao de passageiros, "
           "mercadorias, inclusive suas operacoes, logistica e congeneres."},
    {2101, "Servicos de registros publicos, cartorarios e notariais."},
    {2201, "Servicos de exploracao de rodovia mediante cobranca de preco ou pedagio dos usuarios, "
           "envolvendo execucao de servicos de conservacao, manutencao, melhoramentos para adequacao de "
           "capacidade e seguranca de transito, operacao, monitoracao, assistencia aos usuarios e outros "
           "servicos definidos em contratos, atos de concessao ou de permissao ou em normas oficiais."},
    {2301, "Servicos de programacao e comunicacao visual, desenho industrial e congeneres."},
    {2401, "Servicos de chaveiros, confeccao de carimbos, placas, sinalizacao visual, banners, adesivos e "
           "congeneres."},
    {2501, "Funerais, inclusive fornecimento de caixao, urna ou esquifes; aluguel de capela; transporte "
           "do corpo cadaverico; fornecimento de flores, coroas e outros paramentos; desembaraco de "
           "certidao de obito; fornecimento de veu, essa e outros adornos; embalsamento, embelezamento, "
           "conservacao ou restauracao de cadaveres."},
    {2502, "Cremacao de corpos e partes de corpos cadavericos."},
    {2503, "Planos ou convenio funerarios."},
    {2504, "Manutencao e conservacao de jazigos e cemiterios."},
    {2601, "Servicos de coleta, remessa ou entrega de correspondencias, documentos, objetos, bens ou "
           "valores, inclusive pelos correios e suas agencias franqueadas; courrier e congeneres."},
    {2701, "Servicos de assistencia social."},
    {2798, "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição."},
    {2801, "Servicos de avaliacao de bens e servicos de qualquer natureza."},
    {2901, "Servicos de biblioteconomia."},
    {3001, "Servicos de biologia, biotecnologia e quimica."},
    {3101, "Servicos tecnicos em edificacoes, eletronica, eletrotecnica, mecanica, telecomunicacoes e "
           "congeneres."},
    {3201, "Servicos de desenhos tecnicos."},
    {3301, "Servicos de desembaraco aduaneiro, comissarios, despachantes e congeneres."},
    {3401, "Servicos de investigacoes particulares, detetives e congeneres."},
    {3501, "Servicos de reportagem, assessoria de imprensa, jornalismo e relacoes publicas."},
    {3601, "Servicos de meteorologia."},
    {3701, "Servicos de artistas, atletas, modelos e manequins."},
    {3801, "Servicos de museologia."},
    {3901, "Servicos de ourivesaria e lapidacao (quando o material for fornecido pelo tomador do servico)."},
    {4001, "Obras de arte sob encomenda."},
    {4030, "Medicina e biomedicina"},
    {6491, "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou "
           "trabalhadores, avulsos ou temporários, contratados pelo prestador de serviço."},
};

} // namespace

// Gives the upper bound for a walk with ItemLC116: valid positions run from 0 to this value minus
// 1. It counts rows, not distinct services: the "(VETADO)" rows are included, and so are rows that
// repeat a text under another number, such as 418 and 504. It isn't the highest item number
// either; the last row is 6491, while the table has only a few hundred rows at most, so the two
// must not be mixed up in a loop.
int QuantidadeItensLC116()
{
    // The size is taken from the array type at compile time, so a row added to the table or
    // removed from it changes the count with nothing else to update. This works because
    // kItensLC116 is a real array here; std::size doesn't accept a bare pointer, so turning the
    // table into one would stop the build rather than give a wrong count. The cast goes from the
    // unsigned size type to int, to match the signed index that ItemLC116 compares with it, and a
    // table of this size is far below the limit of int.
    return static_cast<int>(std::size(kItensLC116));
}

// Finds the description by exact item number. The number is passed without its point, so 14.01 is
// asked for as 1401 and gives "Assistencia tecnica." only when asked as 1402: a neighbouring row
// is never given in place of a missing one. An unknown number, including 0 and negative ones,
// gives an empty QString, which is the sole sign of "not found". A vetoed item does not count as
// unknown: 301 gives the text "(VETADO)", so a caller that wants to refuse such items has to test
// for that text as well as for an empty result.
QString ItemLC116ToText(int item)
{
    // One past the last row. It serves twice: as the end of the range searched, and as the value
    // the search returns when the number asked for is above each Item in the table. It must not be
    // dereferenced, which is why the result is compared with it before its Item is read.
    const auto fim = std::end(kItensLC116);
    // Finds the first row whose Item is not less than the number asked for, in about eight
    // comparisons where a scan could need a couple of hundred. The comparator takes a row on the
    // left and a plain int on the right, the argument order std::lower_bound uses, so no dummy row
    // has to be built for the search. It must remain a strict "less than" on the same field the
    // table is sorted by; with "<=" the search would step past the matching row and land on the
    // one after it.
    const auto it = std::lower_bound(std::begin(kItensLC116), fim, item,
                                     [](const TItemLC116& i, int v) { return i.Item < v; });
    // The search gives a place in the order, not a match, so both tests are needed. Asked for
    // 1519, it stops at the row 1520; the numbers differ and the result is empty. Asked for 109,
    // it stops at 201, with the same outcome. Asked for 7000, it returns fim, and the first test
    // keeps Item from being read past the end of the array. Asked for 1520, it stops at that row
    // and its text is decoded from UTF-8 into a QString with its own copy, so the caller doesn't
    // depend on the table's pointer.
    return it != fim && it->Item == item ? QString::fromUtf8(it->Descricao) : QString();
}

// Gives the item number at a zero-based position, for going through the list in ascending order,
// for example to fill a selection list: run the index from 0 up to QuantidadeItensLC116() - 1 and
// pass each number to ItemLC116ToText for its text. Position 0 gives 101, position 7 gives 108 and
// position 8 gives 201, since the rows follow each other without regard to the gaps in the
// numbering. The argument is a position and not an item number: 101 passed here means the 102nd
// row, not item 1.01. Positions shift when a row is inserted, so the item number is the value to
// store.
int ItemLC116(int indice)
{
    // The range is checked before the array is read: && stops at the first false test, and ?:
    // evaluates only the branch chosen, so kItensLC116 is not touched for a negative index or for
    // one equal to the row count or above it. Such an index gives 0, which can't be confused with
    // a real item because the lowest number in the table is 101. Passing that 0 on to
    // ItemLC116ToText gives an empty text, so a walk that runs one step too far yields blanks and
    // not a stray row.
    return indice >= 0 && indice < QuantidadeItensLC116() ? kItensLC116[indice].Item : 0;
}

} // namespace zvnfs
