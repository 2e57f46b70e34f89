#pragma once
// What the parts of the several-stations benchmark share: the folders, the names each station
// types, the products and their stock, and the lines of the file each station writes.
//
// A station's file (one per process run) has one tab-separated line per event, written and
// flushed as it happens, so a station killed at any moment leaves every line before the kill:
//   ESTACAO  <station> <run>                 who wrote the file
//   ABERTURA <ms>                            the program's start took that long
//   FALHA    <message>                       the start (or the run) failed there
//   INICIO   <epoch ms>                      the saves begin
//   TENTA    <kind> <id>                     a save begins (its result may never come)
//   SALVA    <kind> <ms> <result> <id> <extra> <messages>
//   FIM      <epoch ms>                      every save done
// kind is one of the kinds below; id the customer's name, the vehicle's plate, a counter sale's
// id (VendaId), a quote's key for a conversion ("converte"), or for a payment "<plate or sale>:<payment kind>"; result OK, RECUSA
// (refused), PERDEU (a conversion refused with the notice of a quote or walk-in budget another
// station converted first, and no other notice; a cheque another station settled first), DUPLICADO (refused with the duplicate
// rule's message) or DIAFECHADO (refused because the register's day was closed meanwhile, tried
// again once it is open); extra, for a saved order or sale "<key>:<number>", for a new sale
// ("venda-novo") its key, for an invoice made "<key>", for a concluded one "<key>:<number>", for a
// conversion won "<key>:<sale number>", for a walk-in budget turned into an order ("efetiva", its
// id the budget's key) "<key>:<order number>", for a cheque settled ("baixa-cheque", its id the
// payment's key) its key; messages what the program said during the save,
// " / " between them.
#include "ui/Mensagens.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

class IMensagens;
class TDMPrincipal;
class TFrmNovoModuloNFE;
class TPrepNFe;
class QTextStream;

namespace Estacoes {

// The stations saving side by side, and the one killed now and then.
constexpr int kEstacoes = 4;
constexpr int kEstacaoMorta = 5;

// Every fifth customer is typed identically, with the same CPF, at every station.
inline bool Comum(int i) { return i % 5 == 0; }

// The folders under the benchmark's root: the server PC's installation and each station's.
inline QString PastaServidor(const QString& raiz) { return raiz + QStringLiteral("/servidor"); }
inline QString PastaEstacao(const QString& raiz, int k) { return raiz + QStringLiteral("/estacao%1").arg(k); }
inline QString PastaResultados(const QString& raiz) { return raiz + QStringLiteral("/resultados"); }
// The main database on the server, as a path of the server PC.
inline QString CaminhoBanco(const QString& raiz) { return PastaServidor(raiz) + QStringLiteral("/DB/ZAVOR.CDB"); }

// A statement with its values bound in order, run forward only; throws with the engine's text.
QSqlQuery Consulta(QSqlDatabase db, const QString& sql, const QVariantList& valores = {});

// The administrator's password of the benchmark's own server, handed over in the environment.
QString Senha();

// ---- what the stations type ----------------------------------------------------------------
QString NomeComum(int i);
QString NomeProprio(int k, int r, int i);
// An 11-digit CPF with its check digits: the same one for a common name at every station, one of
// its own for every other customer.
QString CpfComum(int i);
QString CpfProprio(int k, int r, int i);
QString Placa(int k, int r, int i);

// The product every order takes, and the one of each station's own.
const QString kCodigoComum = QStringLiteral("BENCH-COMUM");
inline QString CodigoProprio(int k) { return QStringLiteral("BENCH-ESTACAO%1").arg(k); }
inline QString DescricaoComum() { return QStringLiteral("OLEO 5W30 BENCH"); }
inline QString DescricaoPropria(int k) { return QStringLiteral("FILTRO BENCH ESTACAO %1").arg(k); }
constexpr double kEstoqueComum = 100000;
constexpr double kEstoquePropria = 10000;
constexpr double kPrecoComum = 40.00;
constexpr double kPrecoProprio = 25.00;
constexpr double kQtdComum = 1;
constexpr double kQtdPropria = 2;

// The kinds of save, in the order one customer and his order go through them: the order is then
// sent to the cash ("caixa"), invoiced there ("fatura"), set to receiving ("recebe"), paid
// ("pagamento", one per payment) and its receiving concluded ("conclui").
// A counter sale goes "venda-novo" (the row of a sale in progress), "venda-linha" (its line of
// the common product), "venda-salva" (numbered), then by its cycle nothing more, the cash's kinds
// above from "caixa" on, or "venda-cancela". A quote's conversion is "converte", a walk-in
// budget's "efetiva", a cheque's settlement "baixa-cheque".
const QStringList kTipos = {QStringLiteral("cliente"),     QStringLiteral("veiculo"),     QStringLiteral("os-novo"),
                            QStringLiteral("linha"),       QStringLiteral("os-salva"),    QStringLiteral("venda-novo"),
                            QStringLiteral("venda-linha"), QStringLiteral("venda-salva"), QStringLiteral("caixa"),
                            QStringLiteral("fatura"),      QStringLiteral("recebe"),      QStringLiteral("pagamento"),
                            QStringLiteral("conclui"),     QStringLiteral("venda-cancela")};

// ---- counter sales -------------------------------------------------------------------------
// Customer i's turn ends with a counter sale of the common product (one unit, the counter
// customer), whose id is this; its cycle decides what follows its "Salvar".
QString VendaId(int k, int r, int i);
// The customer's index in a sale's id, -1 for another id.
int IndiceDaVenda(const QString& id);
enum class TCicloVenda { Aberta, Recebida, Cancelada };
inline TCicloVenda CicloVenda(int i) { return static_cast<TCicloVenda>(i % 3); }
constexpr double kQtdVenda = 1;

// ---- sales quotes --------------------------------------------------------------------------
// Before the stations start, the server PC saves a set of quotes of the counter customer ("Novo",
// a line of the common product, of the quotes' product or of both, "Salvar"), written to a file of
// its own beside the stations' folders; every station then tries to convert every one of them.
const QString kCodigoOrcamento = QStringLiteral("BENCH-ORCAMENTO");
inline QString DescricaoOrcamento() { return QStringLiteral("PASTILHA BENCH ORCAMENTO"); }
constexpr double kEstoqueOrcamento = 10000;
constexpr double kPrecoOrcamento = 15.00;
inline QString ArquivoOrcamentos(const QString& raiz) { return raiz + QStringLiteral("/orcamentos.txt"); }
struct TLinhaOrcamento {
    QString sCodigo; // the product's code (kCodigoComum or kCodigoOrcamento)
    double dQtd = 0;
};
// Quote i's lines.
QList<TLinhaOrcamento> LinhasOrcamento(int i);
// One quote the server PC saved: "ORCAMENTO <i> <key> <number>" in its file.
struct TOrcamentoSalvo {
    int i = 0, iCod = 0, iNumero = 0;
};
QList<TOrcamentoSalvo> LeOrcamentos(const QString& raiz);
// How quote i is converted, by every station alike: "Em venda" of the manual cash's menu (the
// mark in TAB_CTR_EFT_VND) or the way that converts at once (no mark); both leave "EM ABERTO".
inline bool ConverteEmVenda(int i) { return i % 2 == 0; }
// The loser's notice: the quote was converted meanwhile, into the sale of that number.
inline QString RecusaOrcamento(const QString& sNumeroVenda)
{
    return QString::fromUtf8("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:") + sNumeroVenda
        + QString::fromUtf8(", Portanto não pode ser alterado nessa janela.");
}

// ---- walk-in service budgets ------------------------------------------------------------------
// The server PC also saves walk-in service budgets (TOs::OrcamentoAvulso: "Novo", the person's
// name and CPF typed, a vehicle typed for the budget, one line of the common product, "Salvar"),
// each of a person of its own, written to their own file; every station then tries to turn every
// one of them into an order ("Transformar em OS", TEfetivaOrc), which registers the person.
inline QString ArquivoAvulsos(const QString& raiz) { return raiz + QStringLiteral("/avulsos.txt"); }
QString NomeAvulso(int i);
QString CpfAvulso(int i);
QString PlacaAvulso(int i);
constexpr double kQtdAvulso = 1;
// One walk-in budget the server PC saved: "AVULSO <i> <key> <number>" in its file.
struct TAvulsoSalvo {
    int i = 0, iCod = 0, iNumero = 0;
};
QList<TAvulsoSalvo> LeAvulsos(const QString& raiz);
// The loser's notice: another station turned the budget into an order first.
inline QString RecusaAvulso() { return QString::fromUtf8("Esse orçamento já foi efetivado e transformado em OS."); }
inline QString ObsAvulso() { return QString::fromUtf8("Cadastrado via efetivação de orçamento"); }

// ---- customers' portfolios --------------------------------------------------------------------
// The server PC also leaves customers with counter sales in their portfolio ("CARTEIRA"), each
// customer's keys written to their own file; every station then tries to receive every one of
// those portfolios (RecebeCarteira::Cria, the invoice the portfolio control and the register
// open), so each sale must end in exactly one invoice and each customer have one invoice.
inline QString ArquivoCarteiras(const QString& raiz) { return raiz + QStringLiteral("/carteiras.txt"); }
constexpr int kVendasPorCarteira = 3;
inline QString NomeCarteira(int i) { return QStringLiteral("CARTEIRA BENCH %1").arg(i); }
// One portfolio the server PC left: "CARTEIRA <i> <customer> <sale key>,<sale key>,..." in its file.
struct TCarteiraSalva {
    int i = 0, iCli = 0;
    QList<int> vendas;
};
QList<TCarteiraSalva> LeCarteiras(const QString& raiz);
// ---- cheques ----------------------------------------------------------------------------------
// The server PC also takes cheques of the counter customer on one invoice, as the cheque receipt
// dialog records them (TParcelaChq: unsettled, in the internal cash and the cash flow, each with
// its finance entry),
// written to their own file; every station then tries to settle every one of them through the
// cheque control's "Baixa" box (TCtrChq::AlteraBaixa, its question about the good-for date
// answered No), which takes a cheque only while it is unsettled.
inline QString ArquivoCheques(const QString& raiz) { return raiz + QStringLiteral("/cheques.txt"); }
constexpr double kValorCheque = 50.00;
// One cheque the server PC recorded: "CHEQUE <i> <key> <invoice>" in its file.
struct TChequeSalvo {
    int i = 0, iCod = 0, iFatura = 0;
};
QList<TChequeSalvo> LeCheques(const QString& raiz);

// ---- supplier payments -----------------------------------------------------------------------
// The server PC also records product entries of one supplier, "EM ABERTO", written to their own
// file; every station then tries to pay every one of them as the supplier payment window does
// (TPgtFornec: a new payment with the entry, nothing stored until "Concluir Pagamento" takes it
// only from "EM ABERTO" by a conditional update; one "DIN" part of its whole value). The station
// that lost the entry is told so (when the payment opens, or at its conclusion) and cancels the
// payment, which leaves no row.
inline QString ArquivoEntradasFornec(const QString& raiz) { return raiz + QStringLiteral("/entradasfornec.txt"); }
inline QString ArquivoProfsPagto(const QString& raiz) { return raiz + QStringLiteral("/profspagto.txt"); }
constexpr double kValorEntradaFornec = 120.00;
// One entry the server PC recorded: "ENTRADA <i> <key> <supplier>" in its file.
struct TEntradaFornecSalva {
    int i = 0, iCod = 0, iFor = 0;
};
QList<TEntradaFornecSalva> LeEntradasFornec(const QString& raiz);
// What the payment's notice to the station that lost the entry says, at the opening or at the
// conclusion (the entry's number follows).
QString RecusaEntradaFornec();

// ---- professionals ----------------------------------------------------------------------------
// Each station's run registers a professional of its own, then the one every run types alike,
// through the register as its user does (TCadProfissionais: "Novo", name, nickname and CPF,
// "Salvar", which writes him with his nine commission rows and five disability rows in one unit
// of work). A save of kind "profissional", its id the nickname, its extra the professional's
// code. The common nickname is saved by one run; every other is told the nickname is taken
// (PERDEU) and nothing else.
QString ApelidoProf(int k, int r);
const QString kApelidoProfComum = QStringLiteral("PROF BENCH COMUM");
inline QString NomeProf(const QString& sApelido) { return QStringLiteral("PROFISSIONAL ") + sApelido; }
// The register's refusal of a nickname taken, as it says it (and as a station's file has it,
// with its line break made a blank).
QString RecusaApelidoProf();
constexpr int kTiposComissaoProf = 9;
constexpr int kDeficienciasProf = 5;

// ---- staff pay --------------------------------------------------------------------------------
// The server PC also registers kProfsPagto professionals to be paid (nickname "PAGTO BENCH <i>"),
// each with a salary of kSalarioPagto in his salary history and a loan of kEmprestimoPagto split
// into kParcelasPagto monthly payroll-discount instalments (TEmprestimos), one of them in the
// server date's month; the standard payroll entry types; their codes go to their file. Each
// station's run then posts an advance of kValePagto to each of them (TVales::Lanca with its
// paid finance entry: a save of kind "vale-prof", its id "<professional>:<station>:<run>", its extra
// the advance's code) and tries to pay each his salary of the month as the pay window does
// (TPagtoProf "Novo" of "PAGAMENTO DE SALARIO", the "already posted" question answered No,
// "Lançar pagamento" to the internal cash in cash): a save of kind "paga-prof", its id the
// professional's code, its extra the payment's code. One run pays each month; every other is
// told the payment exists, that its instalment was taken by another payment, or that another
// payment of the month was posted meanwhile (PERDEU).
struct TProfPagto {
    int i = 0, iFun = 0, iEmprest = 0;
};
QList<TProfPagto> LeProfsPagto(const QString& raiz);
constexpr int kProfsPagto = 4;
constexpr double kSalarioPagto = 1500.00;
constexpr double kEmprestimoPagto = 900.00;
constexpr int kParcelasPagto = 3;
constexpr double kValePagto = 10.00;
// The pay window's notices to the station whose posting lost the month's instalment, or the
// month itself to a payment posted meanwhile.
QString RecusaParcelaPagto();
QString RecusaMesPagto();

// ---- bank slips -------------------------------------------------------------------------------
// The server PC also saves a slip agreement (Itaú, wallet 109, not registered, through
// TConfigBLT's save) and a customer with his address; their keys go to their file. Each station's run then issues
// kEmissoesBoleto sets of kParcelasBoleto slips for that customer, as "Gerar Boletos" does
// (TNovoEmiteBoleto: every our-number drawn from GEN_NOS_NUM and its slip built and checked, then
// one unit of work writing the "BLT" receivables under their group code and one TAB_BLT_EMI row
// per slip): a save of kind "boleto", its id "<station>:<run>:<set>", its extra
// "<group>:<our-number>,<our-number>,...". Each set issued is printed (TFrmDMGeraBoleto: a batch
// key of its own, the batch's rows, the PDF), the batch's rows checked to be exactly that set's
// whatever the other stations print meanwhile: a save of kind "boleto-imprime", its id the
// group, its extra the batch key.
inline QString ArquivoBoletos(const QString& raiz) { return raiz + QStringLiteral("/boletos.txt"); }
constexpr int kEmissoesBoleto = 3;
constexpr int kParcelasBoleto = 3;
constexpr qint64 kValorSerieBoleto = 30000; // cents, in kParcelasBoleto slips
// "BOLETOS <agreement> <customer> <registered agreement>" in its file.
struct TBoletosPreparados {
    int iCfg = 0, iCli = 0, iCfgReg = 0;
};
// Then each run issues one set of kParcelasBoleto slips under the registered agreement (a save of
// kind "boleto-reg", as "boleto"), enrols it in the day's remittance ("remessa-inclui", its
// extra the receivables' keys) and presses "Gerar Remessa" on the day's remittance
// (TCtrRemessas::GeraRemessa: "remessa-gera", its id the remittance's key, its extra
// "<number>:<file>", the number as the file's name carries it; PERDEU when another station
// generated it first); and it reads a bank return file of its own (Itaú CNAB 400, numbered by
// station and run) of every slip of the two agreements issued for no invoice still open then (TRetornoBoletos:
// "retorno", its extra "<settled>:<settled before>"), so the stations race to settle the same
// slips from files of their own.
inline int NumeroRetorno(int k, int r) { return k * 1000 + r; }
TBoletosPreparados LeBoletos(const QString& raiz);
// Every other order paid with a slip and cash has its slip issued by the system from receiving
// ("EMITIR pelo sistema": TNovoEmiteBoleto on the invoice, one slip under the same agreement, its
// our-number from GEN_NOS_NUM and its TAB_BLT_EMI row, in the invoice's unit of work); the others
// type theirs ("Não emitido pelo sistema").
inline bool BoletoPeloSistema(int i) { return (i / 4) % 2 == 1; }

// ---- the cash ------------------------------------------------------------------------------
// Each station works at a register of its own, made closed on the server PC and opened by the
// station's first start.
inline QString DescricaoCaixa(int k) { return QStringLiteral("CAIXA ESTACAO %1").arg(k); }
// The card the card payments are taken on, and the bank account of the card and of the slips.
const QString kBandeira = QStringLiteral("BENCH CARTAO");
const QString kTipoCartao = QString::fromUtf8("CRÉDITO");
constexpr double kTarifaCartao = 2.5; // percent
constexpr int kDiasCartao = 30;
const QString kContaBanco = QStringLiteral("BANCO BENCH");
// The slip of the slip-and-cash mix, and what the change mix hands over above the total (cents).
constexpr qint64 kBoleto = 4000;
constexpr qint64 kAlemDoTotal = 1000;

// How the order of customer i is paid, cycling over the orders.
enum class TMistura { Dinheiro, Cartao, BoletoEDinheiro, Troco };
inline TMistura Mistura(int i) { return static_cast<TMistura>(i % 4); }
// The customer's index in his plate (its last four digits), -1 for another plate.
int IndiceDaPlaca(const QString& placa);
// The payment kinds entered, in order; the cash movements a conclusion leaves ("DTR" the
// change); the order's status once concluded (an open slip leaves it "FATURADA").
// A received sale is paid in cash, every other one with change.
inline TMistura MisturaVenda(int i) { return (i / 3) % 2 ? TMistura::Troco : TMistura::Dinheiro; }
// The mix of the document of an id (an order's plate or a sale's), false for another id.
bool MisturaDoId(const QString& id, TMistura& m);
QStringList PagamentosDa(TMistura m);
QStringList MovimentosDa(TMistura m);
QString StatusConcluida(TMistura m);

// The duplicate rule's refusals of the customer register (with and without the required CPF).
bool RegraDuplicado(const QString& mensagem);
// A refusal because the register's day was closed on another station meanwhile (a save the
// station tries again once the register is open).
bool DiaFechado(const QString& mensagem);

// ---- the server restarted once mid-day --------------------------------------------------------
// The script takes the benchmark's Firebird server down once while the stations sell (the database
// shut, the server killed), waits a second or two, asks the server command for it again on the
// same port and folder (ArquivoPedidoReinicio) and brings the database online; the moment is
// written to ArquivoReinicio ("REINICIO <stopped epoch ms> <online again epoch ms>").
inline QString ArquivoPedidoReinicio(const QString& raiz) { return raiz + QStringLiteral("/reinicio.pedido"); }
inline QString ArquivoReinicio(const QString& raiz) { return raiz + QStringLiteral("/reinicio.txt"); }
// What the program says of an operation the restart cut short, or of a new attachment while the
// server is down: the user reads it and repeats the operation a moment later. Nothing else is
// repeated.
bool CortadoPeloReinicio(const QString& mensagem);
// The same for the engine's services (a backup, an import's restore point), which tell it in the
// engine's own words: the database shut, the connection dropped.
bool CortadoNoServico(const QString& mensagem);
constexpr int kPausaAposCorteMs = 300;
void PausaAposCorte();
// Enough repeats to outlast a restart of a few seconds, then the failure stands.
constexpr int kRepeticoesAposCorte = 100;
// Each repeat of a statement of the benchmark's own (Consulta) the restart cut short is handed
// here, where a station or PC writes it to its file ("REPETE <where> <message>").
extern std::function<void(const QString& sOnde, const QString& sMensagem)> AoRepetir;
// f run again, after the pause, while what it throws is the restart's; the last throw stands.
template <class F>
auto RepeteAposCorte(const QString& sOnde, F&& f) -> decltype(f())
{
    for (int i = 0;; ++i) {
        try {
            return f();
        } catch (const std::exception& e) {
            const QString texto = QString::fromUtf8(e.what());
            if (i >= kRepeticoesAposCorte || !CortadoPeloReinicio(texto))
                throw;
            if (AoRepetir)
                AoRepetir(sOnde, texto);
            PausaAposCorte();
        }
    }
}

// ---- supplier XML imports -----------------------------------------------------------------------
// Each station's run imports kImportacoesXml NF-e of the supplier the server PC registered (CNPJ
// kCnpjXml), each of kItensXml items the register does not know, through TImportaXml: read and
// staged (the station's own rows of TAB_ITE_XML, its earlier ones replaced), then written as one
// entry with its new products. A save of kind "importa", its id the invoice's access key, its
// extra the entry's key.
constexpr int kImportacoesXml = 3;
constexpr int kItensXml = 4;
const QString kCnpjXml = QStringLiteral("11222333000181");
const QString kFornecedorXml = QStringLiteral("DISTRIBUIDORA XML BENCH");
QString ChaveXml(int k, int r, int j);
QStringList CodigosXml(int k, int r, int j); // the items' codes, in their order
QByteArray Xml(int k, int r, int j);

// ---- NF-e ------------------------------------------------------------------------------------
// The loopback authority (quellox-autoridade-nfe, the script starts it) writes its port to
// ArquivoAutoridade and, when the script ends it, what it received to MemoriaAutoridade; the test
// PKI both sides use lies in the folder QUELLOX_PKI_FISCAL names. The server PC makes the NF-e
// fixtures' company ready to issue and records one voided range; each station's run then
// transmits NFeDaRodada(n) NF-e of orders of its own (the fixtures' order of one part line, of
// kind "NF" so that no order check counts them): GeraNFeOS into a TPrepNFe, then "Transmitir"
// (TTransmissaoNFe). A save of kind "nfe", its id the order's key, its extra "<danfe key>:<number>".
inline QString ArquivoAutoridade(const QString& raiz) { return raiz + QStringLiteral("/autoridade.porta"); }
inline QString MemoriaAutoridade(const QString& raiz) { return raiz + QStringLiteral("/autoridade.tsv"); }
inline int NFeDaRodada(int n) { return std::max(3, (n + 9) / 10); }
// Recorded under the padded series: the numbering takes it as series 1.
const QString kSerieInutNFe = QStringLiteral("001");
constexpr int kInutNFeIni = 3, kInutNFeFim = 5;
bool PreparaNFe(TDMPrincipal& dm, QTextStream& saida);
class TNFeEstacao {
public:
    // The station's installation made ready for the authority and the emission module loaded;
    // the authority's port read from arquivoPorta (ArquivoAutoridade when empty). The reply is
    // waited for as a shop's settings do, or two seconds with bEsperaCurta.
    TNFeEstacao(TDMPrincipal& dm, IMensagens& msg, const QString& raiz, const QString& arquivoPorta = QString(),
                bool bEsperaCurta = false);
    ~TNFeEstacao();
    int NovaOrdem();
    // True when authorised; extra as the save writes it.
    bool Transmite(int iCodOS, QString& extra);
    // The NFC-e of the concluded invoice of one document ("OS:<key>;" or "VND:<key>;") made and
    // transmitted, offline when bOffline; true when it ended "AT" (or "AO" offline). extra as the
    // save writes it.
    bool TransmiteNFCe(int iCodFatura, const QString& sLista, int iCodCli, bool bOffline, QString& extra);
    // An NF-e made already, opened again and transmitted ("Transmitir" of the NF-e window); true
    // when authorised. extra as Transmite's.
    bool RetransmiteNFe(int iCodDanfe, QString& extra);
    // An offline NFC-e transmitted again; true when it ended "AT".
    bool RetransmiteNFCe(int iCodDanfe, QString& extra);
    // The module made again for the NFC-e (after the run's NF-e), or for the NF-e again.
    void ModoNFCe();
    void ModoNFe();

private:
    // The station's installation and settings row made ready and the module of that model loaded.
    void carrega(bool bNFCe);
    // "Transmitir" of the document in prep, the windows it opens closed as they show.
    void transmitir(TPrepNFe& prep, bool bNFCe);
    // "<danfe key>:<number>:<status>:<access key>"; the status in *status.
    QString estadoNFCe(int iCodDanfe, QString* status);
    TDMPrincipal& m_dm;
    IMensagens& m_msg;
    QString m_raiz;
    quint16 m_porta = 0;
    bool m_bEsperaCurta = false;
    TFrmNovoModuloNFE* m_modulo = nullptr;
    int m_iCodCli = 0;
};
// The busy authority (retidas.cpp): a second loopback authority, quellox-autoridade-nfe
// --segura, that serves one connection at a time and holds a share of the sends and receipt
// consults until the client gives up; its port in ArquivoAutoridadeRetida, what it received and
// held in MemoriaAutoridadeRetida (and ".seguradas" beside it). After the day each of stations
// 1-4 (Retidas, a process of its own from its own installation) transmits n NF-e of new orders
// to it, a line each in ArquivoRetidas; ConfereRetidas prints how the held ones ended and
// returns the failures: every document it received "EV" or with its verdict, never "PR" with
// "Faça as correções".
inline QString ArquivoAutoridadeRetida(const QString& raiz) { return raiz + QStringLiteral("/autoridaderetida.porta"); }
inline QString MemoriaAutoridadeRetida(const QString& raiz) { return raiz + QStringLiteral("/autoridaderetida.tsv"); }
inline QString ArquivoRetidas(const QString& raiz, int k) { return raiz + QStringLiteral("/retidas%1.txt").arg(k); }
int Retidas(const QString& raiz, int k, int n, const QString& arquivo);
int ConfereRetidas(const QString& raiz, QTextStream& saida);
// The status of a document's batch row ("" without one: never sent).
QString StatusLoteNFeBench(TDMPrincipal& dm, int iCodDanfe);
// Per model, series and environment each number 1..max stored once, gaps only in voided ranges;
// each number the authority received under one key and no key received twice; each model told
// on its own. Returns the failures (printed).
int ConfereNFe(QSqlDatabase db, const QString& raiz, QTextStream& saida);

// ---- NFS-e -----------------------------------------------------------------------------------
// The loopback NFS-e provider of a Ginfes city (quellox-provedor-nfse, the script starts it on the
// same test PKI) writes its port to ArquivoProvedorNFSe and, when the script ends it, what it
// received to MemoriaProvedorNFSe. The server PC makes the company an engine city's (Guarulhos)
// with its NFS-e settings, completes the orders' taker and leaves kOrdensNFSeComuns orders
// (ArquivoOrdensNFSe, one key a line). Each station's run issues NFSeDaRodada(n) NFS-e of orders
// of its own ("PREPARAR NFS-e" made the RPS, "Emitir": a save of kind "nfse", its id the order's
// key, its extra "<rps key>:<rps number>:<batch>:<note number>:<situation>"), then presses
// "Emitir" for every common order (kind "nfse-comum", the extra followed by ":ENVIOU" for the
// station that sent it, ":ACHOU" for one that found it issued); one told another station is
// sending it tries again a moment later.
inline QString ArquivoProvedorNFSe(const QString& raiz) { return raiz + QStringLiteral("/provedor.porta"); }
inline QString MemoriaProvedorNFSe(const QString& raiz) { return raiz + QStringLiteral("/provedor.tsv"); }
inline QString ArquivoOrdensNFSe(const QString& raiz) { return raiz + QStringLiteral("/ordensnfse.txt"); }
inline int NFSeDaRodada(int n) { return std::max(2, (n + 9) / 10); }
constexpr int kOrdensNFSeComuns = 3;
constexpr int kServicosNFSe = 3;
const QString kCnpjTomadorNFSe = QStringLiteral("11.444.777/0001-61");
QList<int> LeOrdensNFSeComuns(const QString& raiz);
// What a loopback provider received (its memory file, TProvedorGinfes::GravaMemoria): the RPS
// accepted by "series/number" -> their count and note numbers, and the refused ones.
struct TMemoriaProvedorNFSe {
    QHash<QString, int> aceitos;
    QHash<QString, QString> nota;
    QHash<QString, int> recusados;
    bool lida = false;
    int Recusas() const;
};
TMemoriaProvedorNFSe LeMemoriaProvedorNFSe(const QString& arquivo);
// One family's RPS rows counted by number, batch and order; the faults: a number of
// iPrimeiro..iUltimo not on exactly one RPS (or one outside), a batch or an order on several RPS, an RPS the
// provider accepted more than once or under a number no RPS holds.
struct TNumeracaoRps {
    QMap<int, int> porNumero;
    QHash<QString, int> porLote, porOrdem;
    void Conta(const QString& sOrdem, const QString& sNumero, const QString& sLote);
    QStringList Falhas(int iUltimo, const TMemoriaProvedorNFSe& mem, int iPrimeiro = 1) const;
};
bool PreparaNFSe(TDMPrincipal& dm, const QString& raiz, QTextStream& saida);
class TNFSeEstacao {
public:
    TNFSeEstacao(TDMPrincipal& dm, class TMensagensEstacao& msg, const QString& raiz);
    int NovaOrdem();
    // True when the order's note ended issued; extra as the save writes it.
    bool Emite(int iCodOS, QString& extra);
    bool EmiteComum(int iCodOS, QString& extra);

private:
    // "PREPARAR NFS-e" on the order and "Emitir"; the extra; bEnviou when this press sent it.
    QString emite(int iCodOS, bool& bEnviou);
    TDMPrincipal& m_dm;
    TMensagensEstacao& m_msg;
    QString m_raiz, m_endereco;
};
// Each RPS number 1..the settings' counter on one RPS, no batch number on two, no order with two
// RPS, each RPS the provider accepted once and stored under its number with the note it gave, each
// common order issued and sent once. Returns the failures (printed).
int ConfereNFSe(QSqlDatabase db, const QString& raiz, QTextStream& saida);

// ---- NFS-e of the families with RPS tables of their own -------------------------------------------
// One stage for each family of FamiliasNFSe() ("betha", "salvador", "acessor", "saopaulo", "ipm", "fgmaiss"; the script starts a provider
// for each), the same driver for all: the family's loopback provider (quellox-provedor-nfse
// --<family>, on the same test PKI) writes its port to ArquivoProvedorFamilia and, when the
// script ends it, what it received to MemoriaProvedorFamilia. The server PC gives the company the
// family's settings row (the company's test certificate) and saves kOrdensNFSeComuns RPS of orders
// of its own (ArquivoRpsComuns, one RPS key a line). Each station's run first presses "Emitir"
// again on every RPS of its own orders (ArquivoOrdensFamilia, written before each RPS is made) an
// earlier run left unissued (kind "nfse-<family>-retoma", its id the RPS key), then issues
// NFSeDaRodada(n) RPS of new orders ("PREPARAR NFS-e", "Salvar", "Emitir": kind "nfse-<family>",
// its id the order's key), then presses "Emitir" on every common RPS (kind "nfse-<family>-comum").
// Extras "<situation before>:<rps key>:<rps number>:<lote>:<note>:<situation>", followed by
// ":ENVIOU" or ":CONSULTOU" for the presses on an existing RPS.
QStringList FamiliasNFSe();
inline QString ArquivoProvedorFamilia(const QString& raiz, const QString& familia) { return raiz + QStringLiteral("/provedor%1.porta").arg(familia); }
inline QString MemoriaProvedorFamilia(const QString& raiz, const QString& familia) { return raiz + QStringLiteral("/provedor%1.tsv").arg(familia); }
inline QString ArquivoRpsComuns(const QString& raiz, const QString& familia) { return raiz + QStringLiteral("/rps%1.txt").arg(familia); }
inline QString ArquivoOrdensFamilia(const QString& raiz, const QString& familia, int k)
{
    return raiz + QStringLiteral("/ordens%1%2.txt").arg(familia).arg(k);
}
// The save kinds of the families' stages and what they are, for the timings' table.
QList<QPair<QString, QString>> TiposNFSeFamilias();
bool PreparaNFSeFamilias(TDMPrincipal& dm, const QString& raiz, QTextStream& saida);
struct TFamiliaNFSeBench;
class TNFSeFamiliaEstacao {
public:
    TNFSeFamiliaEstacao(const QString& familia, TDMPrincipal& dm, class TMensagensEstacao& msg, const QString& raiz, int k);
    // "nfse-<family>", the kind of this family's saves.
    QString Tipo() const;
    // The RPS of this station's orders not issued yet (an earlier run killed with them).
    QList<int> Pendentes();
    // The RPS the server PC saved, in this station's shuffled order.
    QList<int> Comuns(unsigned semente) const;
    // True when the RPS ended issued; extra as the save writes it.
    bool Emite(int iCodOS, QString& extra);
    bool Retoma(int iCodRps, QString& extra);

private:
    QString emite(int iCodRps, bool& bEnviou);
    const TFamiliaNFSeBench& m_f;
    TDMPrincipal& m_dm;
    TMensagensEstacao& m_msg;
    QString m_raiz, m_host;
    int m_k;
    quint16 m_portaAutoridade = 0;
};
// For each family: each RPS number 1..the settings' counter on one RPS, no lote number on two, no
// order with two RPS, every RPS issued at the end with the note the provider gave it, each
// accepted once and none sent again, each common RPS issued; the line tells the RPS a kill left
// "EV" and how they ended. Returns the failures (printed).
int ConfereNFSeFamilias(QSqlDatabase db, const QString& raiz, QTextStream& saida);

// ---- NFC-e -----------------------------------------------------------------------------------
// The server PC also makes the NFC-e ready (the CSC's id and value, the NFC-e environment and
// layout, the fill-in defaults and the standard NFC-e ICMS row, the products' NCM) and voids a
// range of model 65 numbers. Some of each run's concluded invoices then get their NFC-e right
// after the conclusion, as the cashier makes it from receiving: GeraLoteNFCe of the invoice's
// document into a TPrepNFe in NFC-e mode, then "Transmitir" (TTransmissaoNFCe) to the station's
// authority. A save of kind "nfce", its id the invoice's key, its extra
// "<danfe key>:<number>:<status>:<access key>". Station kEstacaoOffline sends every other one in
// offline contingency (emission type 9 typed on the header: "AO", nothing sent) and, at the end
// of its run, transmits each of those again (Yes to the re-send question): a save of kind
// "nfce-retransmite", its id the document's key, its extra as above.
inline bool NFCeDaConclusao(int iConcluida) { return iConcluida == 1 || iConcluida % 5 == 0; } // 0-based, per run
constexpr int kEstacaoOffline = 2;
inline bool NFCeOffline(int k, int iNFCe) { return k == kEstacaoOffline && iNFCe % 2 == 1; }
// The test CSC, as the authority checks the QR codes with it.
const QString kIdCSC = QStringLiteral("000001");
const QString kCSC = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
const QString kSerieNFCe = QStringLiteral("1");
constexpr int kInutNFCeIni = 4, kInutNFCeFim = 6;
// The NFC-e's ICMS and the products' NCM (a part of vehicles, as the shop sells).
const QString kNcmBench = QStringLiteral("87089990");
bool PreparaNFCe(TDMPrincipal& dm, QTextStream& saida);

// ---- SAT CF-e -------------------------------------------------------------------------------
// The server PC saves the SAT settings: the simulated SAT library the script names
// (QUELLOX_SATSIM), one device whose folder every station shares (QUELLOX_SATSIM_DIR, PastaSAT),
// as the shop's one SAT on its network. After some of its concluded invoices a station makes the
// CF-e of the latest concluded invoice that has none (its own or another station's, so two of
// them sometimes press "SAT" on one invoice at once), as the cashier does it from receiving
// (TSATFatura "SAT", then "Transmitir" of TPrepDocSAT): a save of kind "sat", its id the
// invoice's key, its extra "<CF-e key>:<status>:<number>:<series>:<access key>"; one that another
// station sent first, or sends at that moment, is lost ("PERDEU"), not refused. The drafts meet
// at once; the sends go one at a time (the activation code each station writes again with its
// own installation's key, under a lock, and the shop's one SAT), so the send in course is the
// tests' (TransmissaoSAT.EnvioEmCursoNaoEmiteDuasVezes).
inline bool SATDaConclusao(int iConcluida) { return iConcluida % 4 == 2; } // 0-based, per run
inline QString PastaSAT(const QString& raiz) { return raiz + QStringLiteral("/sat"); }
const QString kCodAtivSAT = QStringLiteral("12345678");
bool PreparaSAT(TDMPrincipal& dm, QTextStream& saida);
class TMensagensEstacao;
// The latest concluded invoice of orders or sales and no CF-e (0 when none).
int UltimaFaturaSemSAT(TDMPrincipal& dm);
bool TransmiteSAT(TDMPrincipal& dm, TMensagensEstacao& msg, const QString& raiz, int iCodFatura, QString& extra, bool& bPerdeu);
// A CF-e row as the save writes it, "<key>:<status>:<number>:<series>:<access key>" (empty
// without the row).
QString EstadoCFeBench(TDMPrincipal& dm, int iCodSAT);
// What the device issued, from its folder: the number, the key ("CFe" and 44 digits), the session.
struct TEmitidoSAT {
    int iNumero = 0;
    QString sChave;
    int iSessao = 0;
};
QList<TEmitidoSAT> EmitidosPeloSAT(const QString& raiz);

// The station's answerer: the scripted answers in order, or while porTexto is set, the answer it
// gives each question by its text (a send asks more or fewer questions by what it finds).
class TMensagensEstacao : public TMensagensRoteiro {
public:
    std::function<bool(const QString& sTexto)> porTexto;
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        if (!porTexto)
            return TMensagensRoteiro::Pergunta(texto, titulo);
        ditas.append({TTipoMensagem::Pergunta, titulo, texto});
        return porTexto(texto);
    }
};

// A station's or PC's file of tab-separated lines: every line reaches the file when written, so a
// kill loses none.
class TArquivoEstacao {
public:
    explicit TArquivoEstacao(const QString& caminho) : m_f(caminho)
    {
        if (!m_f.open(QIODevice::WriteOnly | QIODevice::Append))
            throw std::runtime_error(("could not write " + caminho).toStdString());
    }
    void linha(const QStringList& campos)
    {
        QStringList limpos;
        for (QString c : campos) {
            c.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            limpos << c;
        }
        m_f.write((limpos.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
        m_f.flush();
    }

private:
    QFile m_f;
};

// What a station run's file says, read back: by the check, and by the station's next run for
// what a kill of an earlier one left.
struct TSalva {
    QString sTipo;
    double dMs = 0;
    QString sResultado; // OK, RECUSA, DUPLICADO
    QString sId;
    QString sExtra;
    QString sMensagens;
};

// One station run's file.
struct TRodada {
    QString sArquivo;
    int k = 0, r = 0;
    QStringList falhas;
    bool bAbriu = false, bFim = false;
    double dAbertura = 0;
    qint64 iInicio = 0, iFim = 0;
    QList<TSalva> salvas;
    // The save announced last with no result after it: cut short by a kill.
    QString sTipoNoAr, sIdNoAr;
    // The operations the server's restart cut short and the station repeated ("kind").
    QStringList repetidas;
    // The commits that waited for the server to come back and then went on.
    int iEsperas = 0;
};
TRodada LeRodada(const QString& caminho);

// The shared module of a PC working from the server PC's installation (the manager's closer, the
// office's PCs): connected at the current schema, logged in as the system; null after the file's
// "FALHA" line when it cannot be.
std::unique_ptr<TDMPrincipal> AbreNoServidor(const QString& raiz, TMensagensRoteiro& msg, TArquivoEstacao& saida);

// ---- the office: voiding and cancelling while the stations emit ---------------------------------
// The voiding PC (mode "inutiliza") and the cancelling PC ("cancela"), each a process of its own
// on the server PC's installation until the stop file appears (escritorio.cpp): ranges voided at
// the authority from the next number of each model (up to kInutilizacoesEscritorio each), once
// the stations' numbers have passed the one voided before; authorised NF-e cancelled. Their
// files: ArquivoInutilizacoes and ArquivoCancelamentos.
constexpr int kInutilizacoesEscritorio = 6;
constexpr int kCancelamentosEscritorio = 6;
inline QString ArquivoInutilizacoes(const QString& raiz) { return raiz + QStringLiteral("/inutilizacoes.txt"); }
inline QString ArquivoCancelamentos(const QString& raiz) { return raiz + QStringLiteral("/cancelamentos.txt"); }
int Escritorio(const QString& raiz, const QString& modo, const QString& arquivo, const QString& parar);

// ---- the server PC's backups -------------------------------------------------------------------
// While the stations sell, the server PC makes this many backups at most (BackupServidor, its
// file ArquivoBackups, the containers in PastaBackups); ConfereBackups restores each and gives
// the summary's lines (" FAILED" in a line that did not pass).
constexpr int kBackupsServidor = 3;
inline QString ArquivoBackups(const QString& raiz) { return raiz + QStringLiteral("/backups.txt"); }
inline QString PastaBackups(const QString& raiz) { return raiz + QStringLiteral("/backups"); }
int BackupServidor(const QString& raiz, const QString& arquivo, const QString& parar);
QStringList ConfereBackups(const QString& raiz, const QString& servidor);

// ---- the server PC's catalogue import -----------------------------------------------------------
// While the stations sell, the server PC imports a catalogue of this many lines (importacao.cpp,
// its file ArquivoImportacao); ConfereImportacao gives the summary's lines.
constexpr int kLinhasImportacao = 10000;
inline QString ArquivoImportacao(const QString& raiz) { return raiz + QStringLiteral("/importacao.txt"); }
int ImportacaoServidor(const QString& raiz, const QString& arquivo);
QStringList ConfereImportacao(QSqlDatabase db, const QString& raiz);

// ---- the server PC's stock recalculation --------------------------------------------------------
// While the stations sell, the server PC runs "Recalcular Estoque" this many times at most, then
// twice more once the stop file appears (recalculo.cpp, its file ArquivoRecalculos);
// ConfereRecalculo gives the summary's lines (" FAILED" in a line that did not pass).
constexpr int kRecalculosServidor = 3;
inline QString ArquivoRecalculos(const QString& raiz) { return raiz + QStringLiteral("/recalculos.txt"); }
int RecalculoServidor(const QString& raiz, const QString& arquivo, const QString& parar);
QStringList ConfereRecalculo(QSqlDatabase db, const QString& raiz);
// ---- the migration stage -----------------------------------------------------------------------
// An older shop's database on the same server, migrated by its server PC's start while a station
// tries to sign in (migracao.cpp): "migracao <root> <server> <conf>" and the processes it starts
// (the commands beginning "migracao-"); -1 for arguments it does not take.
int Migracao(const QStringList& argumentos);

// ---- the commands ----------------------------------------------------------------------------
int Servidor();
int ServidorReiniciavel(const QString& pedido);
int Prepara(const QString& raiz, const QString& servidor, const QString& conf, int nOrcamentos, int nAvulsos, int nCheques);
int Estacao(const QString& raiz, int k, int r, int n, const QString& arquivo);
int Confere(const QString& raiz, const QString& servidor, int n);
// The manager's PC closing and opening again the days of stations 1-4 until `parar` exists.
int Fechador(const QString& raiz, const QString& arquivo, const QString& parar);

} // namespace Estacoes
