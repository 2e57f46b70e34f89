// The NFS-e families of the several-stations benchmark whose RPS live in tables of their own
// (Betha, Salvador, Acessor Público, São Paulo, IPM, FGMAISS), one driver for all: the server PC gives the company the family's settings
// (the provider a loopback city's, quellox-provedor-nfse --<family>) and saves a few RPS every
// station presses "Emitir" on; each station issues the RPS of orders of its own, after pressing
// "Emitir" again on those of its own an earlier run left unissued (killed mid-send: "EV", which the
// press consults before any resend); the check reads the RPS rows against what the provider
// received. A family is a row of kFamilias: its tables and its few hooks.
#include "estacoes_bench.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/SituacaoRps.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "core/Instalacao.h"
#include "fiscal/nfse/AcessorPrep.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/FgMaissFrmCfg.h"
#include "fiscal/nfse/FgMaissNFSe.h"
#include "fiscal/nfse/FgMaissPrep.h"
#include "fiscal/nfse/IpmPrep.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/PrepNFSeSP.h"
#include "fiscal/nfse/SalvadorPrep.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/JanelasNFSeMudas.h"
#include "support/PkiFiscal.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace Estacoes {

// A family of the stage: its name (the files' and the save kinds'), its title, its RPS table and
// key, the statement that reads the settings' RPS counter and series, and its hooks: the server
// PC's settings, the provider's host in the installation, a new RPS of an order through the
// preparation's "Salvar" (its key), and "Emitir" on an RPS; then the RPS row's state column and
// the code of an issued one, its note's and its lote's columns (null: one RPS a lot, no column).
struct TFamiliaNFSeBench {
    const char* sNome;
    const char* sTitulo;
    const char* sTabela;
    const char* sChave;
    const char* sCfg;
    void (*Configura)(TDMPrincipal& dm);
    void (*Host)(TDMPrincipal& dm, const QString& sHost);
    int (*SalvaRps)(TDMPrincipal& dm, IMensagens& msg, int iCodOS);
    void (*Emitir)(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps);
    const char* sSitu = "CM_SITU_RPS";
    const char* sEmitido = "EM";
    const char* sNota = "CM_NUM_NFSE";
    const char* sLote = "CM_NUM_LOTE";
    int iPrimeiro = 1;
};

namespace {

quint16 portaDe(const QString& arquivo)
{
    QFile f(arquivo);
    quint16 porta = 0;
    if (f.open(QIODevice::ReadOnly))
        porta = quint16(f.readAll().trimmed().toUInt());
    if (porta == 0)
        throw std::runtime_error("no port in " + arquivo.toStdString());
    return porta;
}

// The order's services total, as the order's dispatch gives it to the preparation.
double totalServicos(TDMPrincipal& dm, int iCodOS)
{
    QSqlQuery q = Consulta(dm.DBAUTO(), QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {iCodOS});
    return q.next() ? q.value(0).toDouble() : 0;
}

// The order and its customer and services total, as the order's "Preparar NFS-e" gives them to a
// family's preparation.
template <class TPrep>
void daOrdem(TPrep& prep, TDMPrincipal& dm, int iCodOS)
{
    prep.iCodOs = iCodOS;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.dTotSv = totalServicos(dm, iCodOS);
}

bool disse(const TMensagensEstacao& msg, const char* trecho)
{
    return std::any_of(msg.ditas.cbegin(), msg.ditas.cend(),
                       [trecho](const TMensagensRoteiro::Registro& d) { return d.texto.contains(QString::fromUtf8(trecho)); });
}

// ---- Betha ----------------------------------------------------------------------------------

void configuraBetha(TDMPrincipal& dm)
{
    EmpresaNFSeFamilias::ConfiguracaoBetha(dm, QString::fromLatin1(EmpresaNFSeFamilias::kMunicipioBetha));
    // The taker as Betha's send wants it besides: the state and an e-mail.
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'SP', CM_MAIL_CLI = 'cliente@exemplo.com.br' WHERE CM_COD_CLI = ?"),
                   {FixturaNFe::kClienteOrdem});
}

int salvaRpsBetha(TDMPrincipal& dm, IMensagens& msg, int iCodOS)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeBetha prep(dm, janelas, false, &msg);
    daOrdem(prep, dm, iCodOS);
    prep.Abre(-1);
    if (!prep.Salva())
        throw TErroBanco(QStringLiteral("the Betha RPS of order %1 was not saved").arg(iCodOS));
    return prep.CodRps();
}

void emitirBetha(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeBetha prep(dm, janelas, false, &msg);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    prep.Carrega(iCodRps);
    prep.Emitir();
    prep.Carrega(iCodRps);
    // A send the provider does not know (the sender died before it went): sent again.
    if (prep.Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == Codigo(TSituacaoRps::Preparado) && disse(msg, "não consta no provedor"))
        prep.Emitir();
}

// The certificate's password of the family's own settings row, which its send signs with: typed
// again on this station, stored as the settings save stores it (encrypted under this station's
// installation key; the server PC's set-up wrote it under its own, which no station reads).
void senhaCertificado(TDMPrincipal& dm, const char* sTabela, const char* sChave)
{
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE %1 SET CM_SENHA_CERT = ? WHERE %2 = 1").arg(QLatin1String(sTabela), QLatin1String(sChave)),
                   {TCfgNFSeFamilia::SegredoGravado(QString::fromUtf8(PkiFiscal().senha))});
}

// The provider's host, and the certificate's password of Betha's settings.
void hostBetha(TDMPrincipal& dm, const QString& sHost)
{
    EmpresaNFSeFamilias::HostsBetha(sHost);
    senhaCertificado(dm, "TAB_CFG_NFSE_BETHA", "CM_COD_CFG_BETHA");
}

// ---- Salvador -------------------------------------------------------------------------------

int salvaRpsSalvador(TDMPrincipal& dm, IMensagens& msg, int iCodOS)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeSalvador prep(dm, janelas, &msg);
    prep.iCodOs = iCodOS;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.vTotSv = TCentavos::DeCentavos(std::llround(totalServicos(dm, iCodOS) * 100));
    prep.Abre(-1);
    if (!prep.Salva())
        throw TErroBanco(QStringLiteral("the Salvador RPS of order %1 was not saved").arg(iCodOS));
    return prep.CodRps();
}

// "Emitir" consults an RPS left "EV" first and sends it in the same press when the provider does
// not know it.
void emitirSalvador(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeSalvador prep(dm, janelas, &msg);
    prep.Carrega(iCodRps);
    prep.Emitir();
}

// The provider's host, and the certificate's password of Salvador's settings.
void hostSalvador(TDMPrincipal& dm, const QString& sHost)
{
    EmpresaNFSeFamilias::HostSalvador(sHost);
    senhaCertificado(dm, "TAB_CFG_NFSE_SALVADOR", "CM_COD_CFG_SALVADOR");
}

// ---- Acessor Público and IPM ----------------------------------------------------------------

// The family's settings row, saved through its own class (bIpm: IPM's, else Acessor's).
template <bool bIpm>
void configuraIpmAcessor(TDMPrincipal& dm)
{
    TMensagensRoteiro msg;
    if (!EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(dm, bIpm, &msg))
        throw std::runtime_error(std::string(bIpm ? "the IPM" : "the Acessor") + " settings were refused: "
                                 + msg.Textos().join(QStringLiteral(" | ")).toStdString());
}

// The service's address (over TLS, in the setting sChave) and the authority that signed its
// certificate; the password of the settings table written again under this station's
// installation key, as its user types it in on that PC.
void hostComSenha(TDMPrincipal& dm, const QString& sHost, const char* sChave, const char* sTabela)
{
    Instalacao::GravaConfig(QString::fromLatin1(sChave), QStringLiteral("https://") + sHost);
    Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE %1 SET CM_SENHA = ?").arg(QLatin1String(sTabela)),
                   {Instalacao::Cifra(QString::fromUtf8(EmpresaNFSeFamilias::kSenhaIpmAcessor))});
}

void hostAcessor(TDMPrincipal& dm, const QString& sHost) { hostComSenha(dm, sHost, "NFSe/Acessor/Endereco", "TAB_CFG_NFSE_ACESSOR"); }
void hostIpm(TDMPrincipal& dm, const QString& sHost) { hostComSenha(dm, sHost, "NFSe/IPM/Endereco", "TAB_CFG_NFSE_IPM"); }

// A new RPS of the order through the family's preparation ("Salvar"), its key.
template <class TPrep>
int salvaRpsIpmAcessor(TDMPrincipal& dm, IMensagens& msg, int iCodOS)
{
    TJanelasNFSeMudas janelas;
    TPrep prep(dm, janelas, &msg);
    daOrdem(prep, dm, iCodOS);
    prep.Abre(-1);
    if (!prep.Salva())
        throw TErroBanco(QStringLiteral("the RPS of order %1 was not saved").arg(iCodOS));
    return prep.CodRps();
}

// An RPS left "EV" is consulted by its lote; one the provider does not know comes back "PR" ("Lote
// possui erros"), which the user then sends again.
void emitirAcessor(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeAcessor prep(dm, janelas, &msg);
    prep.MostraPagina = [](const QString&) { return true; };
    prep.Carrega(iCodRps);
    const qsizetype antes = msg.ditas.size();
    prep.Emitir();
    prep.Carrega(iCodRps);
    if (prep.Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == Codigo(TSituacaoRps::Preparado)
        && std::any_of(msg.ditas.cbegin() + antes, msg.ditas.cend(),
                       [](const TMensagensRoteiro::Registro& d) { return d.texto.contains(QStringLiteral("Lote possui erros")); }))
        prep.Emitir();
}

// IPM: an issued RPS is consulted by its authenticity code. IPM cannot be asked about an RPS whose
// reply was lost, so no kill falls in this family's sends.
void emitirIpm(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeIpm prep(dm, janelas, &msg);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    prep.Carrega(iCodRps);
    prep.Emitir();
}

// ---- São Paulo --------------------------------------------------------------------------------

void configuraSaoPaulo(TDMPrincipal& dm)
{
    EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(dm);
    // The taker's street as the city's lot wants it.
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CLI SET CM_TIP_END = 'R', CM_LGR_DRO = 'VERGUEIRO', CM_PES_SOA = 'J' WHERE CM_COD_CLI = ?"),
                   {FixturaNFe::kClienteOrdem});
}

// The service's address; the certificate's password written again under this station's
// installation key, as its user types it in on that PC.
void hostSaoPaulo(TDMPrincipal& dm, const QString& sHost)
{
    Instalacao::GravaConfig(QStringLiteral("NFSeSP/Servico"), QStringLiteral("https://%1/ws/lotenfe.asmx").arg(sHost));
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_NFSE SET CM_SENHA_CERT = ?"), {Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha))});
}

int salvaRpsSaoPaulo(TDMPrincipal& dm, IMensagens& msg, int iCodOS)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeSP prep(dm, janelas, &msg);
    daOrdem(prep, dm, iCodOS);
    const int k = prep.Abre();
    if (k <= 0)
        throw TErroBanco(QStringLiteral("the São Paulo RPS of order %1 was not saved").arg(iCodOS));
    return k;
}

// A row left "ENV" is consulted by its RPS; one the city does not hold goes in the same press. The
// order and its customer given as the order's "Preparar NFS-e" gives them to the window.
void emitirSaoPaulo(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeSP prep(dm, janelas, &msg);
    prep.AbrePagina = [](const QString&) {};
    prep.iCodOs = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_OS FROM TAB_CAD_NFSE WHERE CM_COD_RPS_NFSE = ?"), {iCodRps}).toInt();
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    if (prep.Carrega(iCodRps))
        prep.Emitir();
}

// ---- FGMAISS --------------------------------------------------------------------------------

// The settings row as its window makes it, with the provider's login, item 14.01 at 2 %, PIS and
// COFINS.
void configuraFgMaiss(TDMPrincipal& dm)
{
    FgMaiss::CriaConfiguracao(dm);
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_CNPJ_PREFEITURA = '76000000000100', CM_USUARIO = '123456', "
                                               "CM_COD_ITEM_SV = '14.01', CM_ALQ_ITEM_SV = 2, CM_ALQ_PIS = 0.65, CM_ALQ_COFINS = 3"));
}

// Both services' host (over TLS) and the authority that signed its certificate; the password
// written under this station's installation key.
void hostFgMaiss(TDMPrincipal& dm, const QString& sHost)
{
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/Host"), sHost);
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/HostEnvio"), sHost);
    Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_SENHA = ?"), {Instalacao::Cifra(QStringLiteral("s3nh@"))});
}

int salvaRpsFgMaiss(TDMPrincipal& dm, IMensagens& msg, int iCodOS)
{
    TPrepNFseFGMAISS prep(dm, &msg);
    prep.iCodOs = iCodOS;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.iTotSv = std::llround(totalServicos(dm, iCodOS) * 100);
    prep.Abre(-1);
    if (!prep.Salva())
        throw TErroBanco(QStringLiteral("the FGMAISS RPS of order %1 was not saved").arg(iCodOS));
    return prep.CodRps();
}

// A row left "ENVIADO" is consulted, never sent again; the provider's consult cannot tell an RPS
// it never got from a failure of its own, so no kill falls in this family's sends either.
void emitirFgMaiss(TDMPrincipal& dm, TMensagensEstacao& msg, int iCodRps)
{
    TPrepNFseFGMAISS prep(dm, &msg);
    prep.Modulo().MostraRetorno = [](const QString&, const QStringList&) {};
    prep.Modulo().AbrePagina = [](const QString&) {};
    prep.Modulo().AbreNavegador = [](const QUrl&) { return true; };
    prep.MenuImpressao = [] {};
    prep.Carrega(iCodRps);
    prep.Emitir();
}

const TFamiliaNFSeBench kFamilias[] = {
    {"betha", "Betha", "TAB_RPS_BETHA", "CM_COD_RPS_BETHA",
     "SELECT CM_NUM_RPS_ATU, CM_SER_IE FROM TAB_CFG_NFSE_BETHA WHERE CM_COD_CFG_BETHA = 1", configuraBetha, hostBetha,
     salvaRpsBetha, emitirBetha},
    {"salvador", "Salvador", "TAB_RPS_SALVADOR", "CM_COD_RPS_SALVADOR",
     "SELECT CM_NUM_RPS_ATU, CM_SER_IE FROM TAB_CFG_NFSE_SALVADOR WHERE CM_COD_CFG_SALVADOR = 1", EmpresaNFSeFamilias::ConfiguracaoSalvador,
     hostSalvador, salvaRpsSalvador, emitirSalvador},
    // Its send names no series: the provider keeps the RPS by number alone.
    {"acessor", "Acessor Público", "TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", "SELECT CM_NUM_RPS_ATU, '' FROM TAB_CFG_NFSE_ACESSOR",
     configuraIpmAcessor<false>, hostAcessor, salvaRpsIpmAcessor<TPrepNFSeAcessor>, emitirAcessor},
    {"saopaulo", "São Paulo", "TAB_CAD_NFSE", "CM_COD_RPS_NFSE", "SELECT CM_NUM_RPS_ATU, CM_SER_IE FROM TAB_CFG_NFSE WHERE CM_COD_CFG_NFSE = 1",
     configuraSaoPaulo, hostSaoPaulo, salvaRpsSaoPaulo, emitirSaoPaulo, "CM_STA_TUS", "EMT", "CM_NUM_NFE", nullptr},
    {"ipm", "IPM", "TAB_RPS_IPM", "CM_COD_RPS_IPM", "SELECT CM_NUM_RPS_ATU, CM_SER_IE FROM TAB_CFG_NFSE_IPM WHERE CM_COD_CFG_NFSE = 1",
     configuraIpmAcessor<true>, hostIpm, salvaRpsIpmAcessor<TPrepNFSeIpm>, emitirIpm, "CM_SITU_RPS", "EM", "CM_NUM_NFSE", nullptr},
    // The counter is text, "00000001" when the row is made: the first RPS is number 2. The RPS
    // goes by number alone and keeps no note number.
    {"fgmaiss", "FGMAISS", "TAB_RPS_FGMAISS", "CM_COD_RPS_FGMAISS",
     "SELECT CAST(TRIM(CM_NUM_CTR) AS INTEGER), '' FROM TAB_CFG_NFSE_FGMAISS WHERE CM_COD_CFG_FGMAISS = 1", configuraFgMaiss, hostFgMaiss,
     salvaRpsFgMaiss, emitirFgMaiss, "CM_STA_TUS", "EMITIDO", nullptr, nullptr, 2},
};

const TFamiliaNFSeBench& familia(const QString& sNome)
{
    for (const TFamiliaNFSeBench& f : kFamilias)
        if (sNome == QLatin1String(f.sNome))
            return f;
    throw std::runtime_error("no NFS-e family " + sNome.toStdString());
}

QList<int> chaves(const QString& arquivo)
{
    QList<int> r;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.toInt() > 0)
                r << l.toInt();
    return r;
}

// The row's columns the extra and the check read, under the names of the families that have them.
QString coluna(const char* sColuna) { return sColuna ? QString::fromLatin1(sColuna) : QStringLiteral("''"); }

QString colunas(const TFamiliaNFSeBench& f)
{
    return QStringLiteral("CM_NUM_RPS, %1 AS CM_NUM_LOTE, %2 AS CM_NUM_NFSE, %3 AS CM_SITU_RPS").arg(coluna(f.sLote), coluna(f.sNota), QLatin1String(f.sSitu));
}

QVariantMap rps(TDMPrincipal& dm, const TFamiliaNFSeBench& f, int iCodRps)
{
    return Sql::PrimeiraLinha(dm.DBAUTO(), QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ?").arg(QLatin1String(f.sTabela), QLatin1String(f.sChave), colunas(f)),
                              {iCodRps});
}

QString texto(const QVariantMap& l, const char* campo) { return l.value(QString::fromLatin1(campo)).toString().trimmed(); }

int confere(QSqlDatabase db, const TFamiliaNFSeBench& f, const QString& raiz, QTextStream& saida)
{
    int falhas = 0;
    const QString titulo = QString::fromUtf8(f.sTitulo), nome = QString::fromLatin1(f.sNome);
    const auto falha = [&](const QString& t) {
        ++falhas;
        saida << "NFS-e " << titulo << ": " << t << Qt::endl;
    };
    const TMemoriaProvedorNFSe mem = LeMemoriaProvedorNFSe(MemoriaProvedorFamilia(raiz, nome));
    if (!mem.lida)
        falha(QStringLiteral("the provider's memory file is missing"));
    QSqlQuery cfg = Consulta(db, QString::fromLatin1(f.sCfg));
    const int ultimo = cfg.next() ? cfg.value(0).toInt() : 0;
    const QString serie = cfg.value(1).toString().trimmed();
    cfg.finish();
    TNumeracaoRps numeracao;
    QHash<int, QString> situacaoDoRps, numeroDoRps;
    int emitidas = 0;
    QStringList naoEmitidas;
    QSqlQuery q = Consulta(db, QStringLiteral("SELECT %2, CM_COD_OS, CM_NUM_RPS, %3 AS CM_NUM_LOTE, %4, %5 FROM %1")
                                   .arg(QLatin1String(f.sTabela), QLatin1String(f.sChave), coluna(f.sLote), QLatin1String(f.sSitu), coluna(f.sNota)));
    const QString emitido = QString::fromLatin1(f.sEmitido);
    while (q.next()) {
        const int r = q.value(0).toInt();
        const QString num = q.value(2).toString().trimmed(), lote = q.value(3).toString().trimmed();
        const QString situ = q.value(4).toString().trimmed();
        numeracao.Conta(q.value(1).toString(), num, lote);
        situacaoDoRps.insert(r, situ);
        numeroDoRps.insert(r, num);
        if (situ == emitido) {
            ++emitidas;
            const QString chave = serie + QLatin1Char('/') + num;
            if (f.sNota && mem.lida && mem.nota.value(chave) != q.value(5).toString().trimmed())
                falha(QStringLiteral("RPS %1 is issued as note %2, the provider gave it %3").arg(num, q.value(5).toString().trimmed(), mem.nota.value(chave)));
        } else {
            naoEmitidas << QStringLiteral("%1 (%2)").arg(r).arg(situ);
        }
    }
    q.finish();
    for (const QString& t : numeracao.Falhas(ultimo, mem, f.iPrimeiro))
        falha(t);
    // Every station ended, station 5's last run after its kills: nothing left unissued.
    if (!naoEmitidas.isEmpty())
        falha(QStringLiteral("RPS not issued at the end: ") + naoEmitidas.mid(0, 5).join(QStringLiteral(", ")));
    if (mem.Recusas() > 0)
        falha(QStringLiteral("%1 RPS reached the provider again (refused as already sent)").arg(mem.Recusas()));
    const QList<int> comuns = chaves(ArquivoRpsComuns(raiz, nome));
    int comunsEmitidas = 0;
    for (const int r : comuns) {
        const QString chave = serie + QLatin1Char('/') + numeroDoRps.value(r);
        if (situacaoDoRps.value(r) != emitido)
            falha(QStringLiteral("common RPS %1 ended %2, not issued").arg(r).arg(situacaoDoRps.value(r)));
        else if (mem.lida && mem.aceitos.value(chave) != 1)
            falha(QStringLiteral("common RPS %1 (%2) reached the provider %3 times").arg(r).arg(chave).arg(mem.aceitos.value(chave)));
        else
            ++comunsEmitidas;
    }
    // The presses on RPS an earlier run left: those it had left "EV", and whether they were sent.
    int retomadasEV = 0, retomadasEVEnviadas = 0, retomadas = 0;
    const QString tipoRetoma = QStringLiteral("nfse-%1-retoma").arg(nome);
    const QDir d(PastaResultados(raiz));
    for (const QString& arquivo : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile a(d.filePath(arquivo));
        if (!a.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& bruta : a.readAll().split('\n')) {
            const QStringList c = QString::fromUtf8(bruta).split(QLatin1Char('\t'));
            if (c.value(0) != QLatin1String("SALVA") || c.value(1) != tipoRetoma)
                continue;
            ++retomadas;
            if (c.value(5).startsWith(QLatin1String("EV:")) || c.value(5).startsWith(QLatin1String("ENV:"))) {
                ++retomadasEV;
                retomadasEVEnviadas += c.value(5).endsWith(QLatin1String(":ENVIOU")) ? 1 : 0;
            }
        }
    }
    saida << QStringLiteral("NFS-e %1: %2 RPS numbered (counter %3), %4 distinct lotes, %5 issued, %6 of %7 common RPS issued once; "
                            "%8 RPS taken up again by the station after a kill, %9 of them left \"EV\" (%10 not known to the provider, "
                            "sent after the consult); the provider accepted %11 RPS and refused %12 sent again")
                 .arg(titulo)
                 .arg(numeracao.porNumero.size())
                 .arg(ultimo)
                 .arg(numeracao.porLote.size())
                 .arg(emitidas)
                 .arg(comunsEmitidas)
                 .arg(comuns.size())
                 .arg(retomadas)
                 .arg(retomadasEV)
                 .arg(retomadasEVEnviadas)
                 .arg(mem.aceitos.size())
                 .arg(mem.Recusas())
          << Qt::endl;
    return falhas;
}

} // namespace

QStringList FamiliasNFSe()
{
    QStringList r;
    for (const TFamiliaNFSeBench& f : kFamilias)
        r << QString::fromLatin1(f.sNome);
    return r;
}

QList<QPair<QString, QString>> TiposNFSeFamilias()
{
    QList<QPair<QString, QString>> r;
    for (const TFamiliaNFSeBench& f : kFamilias) {
        const QString tipo = QStringLiteral("nfse-%1").arg(QLatin1String(f.sNome)), titulo = QString::fromUtf8(f.sTitulo);
        r << qMakePair(tipo, titulo + QStringLiteral(" NFS-e \"Emitir\" to \"EM\""))
          << qMakePair(tipo + QStringLiteral("-comum"), titulo + QStringLiteral(" NFS-e of a common RPS"))
          << qMakePair(tipo + QStringLiteral("-retoma"), titulo + QStringLiteral(" RPS a killed run left"));
    }
    return r;
}

bool PreparaNFSeFamilias(TDMPrincipal& dm, const QString& raiz, QTextStream& saida)
{
    TMensagensEstacao msg;
    TNFSeEstacao ordens(dm, msg, raiz);
    for (const TFamiliaNFSeBench& f : kFamilias) {
        f.Configura(dm);
        const QString arquivo = ArquivoRpsComuns(raiz, QString::fromLatin1(f.sNome));
        QFile a(arquivo);
        if (!a.open(QIODevice::WriteOnly)) {
            saida << "cannot write " << arquivo << Qt::endl;
            return false;
        }
        for (int i = 0; i < kOrdensNFSeComuns; ++i)
            a.write(QByteArray::number(f.SalvaRps(dm, msg, ordens.NovaOrdem())) + '\n');
    }
    return true;
}

TNFSeFamiliaEstacao::TNFSeFamiliaEstacao(const QString& sFamilia, TDMPrincipal& dm, TMensagensEstacao& msg, const QString& raiz, int k)
    : m_f(familia(sFamilia)), m_dm(dm), m_msg(msg), m_raiz(raiz), m_k(k)
{
    m_host = QStringLiteral("127.0.0.1:%1").arg(portaDe(ArquivoProvedorFamilia(raiz, sFamilia)));
    m_portaAutoridade = portaDe(ArquivoAutoridade(raiz));
}

QString TNFSeFamiliaEstacao::Tipo() const { return QStringLiteral("nfse-%1").arg(QLatin1String(m_f.sNome)); }

QList<int> TNFSeFamiliaEstacao::Pendentes()
{
    QList<int> r;
    for (const int os : chaves(ArquivoOrdensFamilia(m_raiz, QString::fromLatin1(m_f.sNome), m_k))) {
        QSqlQuery q = Consulta(m_dm.DBAUTO(), QStringLiteral("SELECT %2 FROM %1 WHERE CM_COD_OS = ? AND %3 <> ?")
                                                  .arg(QLatin1String(m_f.sTabela), QLatin1String(m_f.sChave), QLatin1String(m_f.sSitu)),
                               {os, QString::fromLatin1(m_f.sEmitido)});
        while (q.next())
            r << q.value(0).toInt();
    }
    return r;
}

QList<int> TNFSeFamiliaEstacao::Comuns(unsigned semente) const
{
    QList<int> r = chaves(ArquivoRpsComuns(m_raiz, QString::fromLatin1(m_f.sNome)));
    std::shuffle(r.begin(), r.end(), std::mt19937(semente));
    return r;
}

QString TNFSeFamiliaEstacao::emite(int iCodRps, bool& bEnviou)
{
    const QString antes = texto(rps(m_dm, m_f, iCodRps), "CM_SITU_RPS");
    const qsizetype ditasAntes = m_msg.ditas.size();
    // Every question Yes (emit, consult the RPS of a send whose reply was lost) but the print's.
    m_msg.porTexto = [](const QString& sTexto) { return !sTexto.contains(QStringLiteral("imprimir")); };
    {
        // The certificates' passwords (the NF-e settings', and the family's own settings row's
        // for the families that sign) are kept under the installation's key, which each station
        // here has of its own: the rows written and the client's certificate read by one station
        // at a time (the client reads it at its first post).
        QLockFile trava(m_raiz + QStringLiteral("/nfe-configuracao.lock"));
        trava.lock();
        FixturaEmissao::Prepara(m_dm, m_portaAutoridade);
        m_f.Host(m_dm, m_host);
        m_f.Emitir(m_dm, m_msg, iCodRps);
    }
    m_msg.porTexto = nullptr;
    bEnviou = std::any_of(m_msg.ditas.cbegin() + ditasAntes, m_msg.ditas.cend(),
                          [](const TMensagensRoteiro::Registro& d) { return d.texto.contains(QStringLiteral("Deseja EMITIR essa NFS-e agora?")); });
    const QVariantMap l = rps(m_dm, m_f, iCodRps);
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(antes.isEmpty() ? QStringLiteral("-") : antes)
        .arg(iCodRps)
        .arg(texto(l, "CM_NUM_RPS"), texto(l, "CM_NUM_LOTE"), texto(l, "CM_NUM_NFSE"), texto(l, "CM_SITU_RPS"));
}

bool TNFSeFamiliaEstacao::Emite(int iCodOS, QString& extra)
{
    {
        // Written before the RPS exists, so that a run killed from here on finds its order again.
        const QString arquivo = ArquivoOrdensFamilia(m_raiz, QString::fromLatin1(m_f.sNome), m_k);
        QFile f(arquivo);
        if (!f.open(QIODevice::Append) || f.write(QByteArray::number(iCodOS) + '\n') < 0 || !f.flush())
            throw std::runtime_error("cannot write " + arquivo.toStdString());
    }
    bool bEnviou = false;
    // The order's "Preparar NFS-e" opens the order's RPS when it has one: a try the server's
    // restart cut short after its RPS was saved is taken up on that RPS, not on a second one.
    const int iExistente = Sql::Primeiro(m_dm.DBAUTO(), QStringLiteral("SELECT FIRST 1 %2 FROM %1 WHERE CM_COD_OS = ? ORDER BY %2 DESC")
                                                            .arg(QLatin1String(m_f.sTabela), QLatin1String(m_f.sChave)),
                                         {iCodOS})
                               .toInt();
    extra = emite(iExistente > 0 ? iExistente : m_f.SalvaRps(m_dm, m_msg, iCodOS), bEnviou);
    return extra.endsWith(QLatin1Char(':') + QLatin1String(m_f.sEmitido));
}

bool TNFSeFamiliaEstacao::Retoma(int iCodRps, QString& extra)
{
    bool bEnviou = false;
    extra = emite(iCodRps, bEnviou);
    extra += bEnviou ? QStringLiteral(":ENVIOU") : QStringLiteral(":CONSULTOU");
    return extra.contains(QLatin1Char(':') + QLatin1String(m_f.sEmitido) + QLatin1Char(':'));
}

int ConfereNFSeFamilias(QSqlDatabase db, const QString& raiz, QTextStream& saida)
{
    int falhas = 0;
    for (const TFamiliaNFSeBench& f : kFamilias)
        falhas += confere(db, f, raiz, saida);
    return falhas;
}

} // namespace Estacoes
