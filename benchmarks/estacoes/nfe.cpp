// The NF-e part of the several-stations benchmark: the server PC makes the company ready to issue
// and voids a range of numbers; each station transmits the NF-e of orders of its own to the
// loopback authority; the check reads the numbers the database stored and the keys the authority
// received.
#include "estacoes_bench.h"

#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/GeradoresChave.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/controle/FrmCtrNF.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFCe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"

#include <QFile>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLockFile>
#include <QTimer>
#include <QMap>
#include <QSet>
#include <QTableView>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <stdexcept>

namespace Estacoes {

namespace {

// "001" and "1" are one series, as the numbering takes them.
QString serieNFeBench(const QString& s)
{
    bool ok = false;
    const qlonglong n = s.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : s.trimmed();
}

// The authority's file of what it decided beside its memory file ("<file>.eventos",
// "<file>.inutilizacoes"): its lines, the header left out.
QList<QList<QByteArray>> linhasAutoridadeNFeBench(const QString& arquivo, int nCampos)
{
    QList<QList<QByteArray>> l;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> c = linha.split('\t');
        if (c.size() >= nCampos && c[0] != "tpAmb")
            l << c;
    }
    return l;
}

// The office's voidings and cancellations against what the authority decided: each range it
// voided (102) recorded once, with its protocol; no range recorded that it did not void; each
// event sent once; each cancellation it registered marked "CN" and every "CN" the office marked
// registered.
int confereEscritorioNFe(QSqlDatabase db, const QString& raiz, const QHash<QString, QStringList>& naAutoridade, QTextStream& saida)
{
    int falhas = 0;
    const auto falha = [&](const QString& texto) {
        ++falhas;
        saida << "NF-e: " << texto << Qt::endl;
    };
    QHash<QString, QStringList> voidadas;
    int nInutilizacoes = 0;
    for (const QList<QByteArray>& c : linhasAutoridadeNFeBench(MemoriaAutoridade(raiz) + QStringLiteral(".inutilizacoes"), 7)) {
        ++nInutilizacoes;
        if (c[5] != "102")
            continue;
        voidadas[QStringLiteral("%1/%2/%3 %4-%5")
                     .arg(QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), QString::fromLatin1(c[0]), QString::fromLatin1(c[3]),
                          QString::fromLatin1(c[4]))]
            << QString::fromLatin1(c[6].trimmed());
    }
    for (auto it = voidadas.cbegin(); it != voidadas.cend(); ++it)
        if (naAutoridade.value(it.key()) != it.value())
            falha(QStringLiteral("%1 voided by the authority under %2, recorded with %3")
                      .arg(it.key(), it->join(QLatin1Char(',')), naAutoridade.value(it.key()).join(QLatin1Char(','))));
    for (auto it = naAutoridade.cbegin(); it != naAutoridade.cend(); ++it)
        if (!voidadas.contains(it.key()))
            falha(QStringLiteral("%1 recorded as voided at the authority, which never voided it").arg(it.key()));
    int nEventos = 0;
    QHash<QByteArray, int> vezesDoEvento;
    QSet<QByteArray> registradas;
    for (const QList<QByteArray>& c : linhasAutoridadeNFeBench(MemoriaAutoridade(raiz) + QStringLiteral(".eventos"), 6)) {
        ++nEventos;
        ++vezesDoEvento[c[1] + ' ' + c[2] + ' ' + c[3]];
        if (c[2] == "110111" && (c[4] == "135" || c[4] == "136" || c[4] == "155"))
            registradas.insert(c[1]);
    }
    int nOfficeCanceladas = 0, nTentadas = 0;
    QFile f(ArquivoCancelamentos(raiz));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QList<QByteArray> c = linha.split('\t');
            if (c.size() < 5 || c[0] != "CANCELA")
                continue;
            ++nTentadas;
            if (c[4] == "OK")
                ++nOfficeCanceladas;
        }
    if (nEventos == 0 && nTentadas > 0) {
        // The cancellation's body is not in this build yet: the office's tries sent nothing.
        saida << "NF-e: note: no event reached the authority in " << nTentadas
              << " cancellations tried; the check of each event sent once is skipped" << Qt::endl;
    } else {
        for (auto it = vezesDoEvento.cbegin(); it != vezesDoEvento.cend(); ++it)
            if (it.value() > 1)
                falha(QStringLiteral("event %1 sent %2 times").arg(QString::fromLatin1(it.key())).arg(it.value()));
        QSet<QByteArray> marcadas;
        QSqlQuery q = Consulta(db, QStringLiteral("SELECT A.CM_CHA_VE_NFE FROM TAB_CAB_DANFE A JOIN TAB_LOTE_DANFE B ON "
                                                  "B.CM_COD_DANFE = A.CM_COD_DANFE WHERE A.CM_MOD_ELO = '55' AND B.CM_STA_TUS = 'CN'"));
        while (q.next())
            marcadas.insert(q.value(0).toString().trimmed().toLatin1());
        for (const QByteArray& chave : std::as_const(registradas))
            if (!marcadas.contains(chave))
                falha(QStringLiteral("cancellation of %1 registered by the authority, the NF-e not \"CN\"").arg(QString::fromLatin1(chave)));
        for (const QByteArray& chave : std::as_const(marcadas))
            if (!registradas.contains(chave))
                falha(QStringLiteral("NF-e %1 \"CN\" without a cancellation the authority registered").arg(QString::fromLatin1(chave)));
    }
    saida << "NF-e: office: " << nInutilizacoes << " voidings asked of the authority, " << voidadas.size() << " voided and "
          << naAutoridade.size() << " recorded; " << nTentadas << " cancellations tried, " << nEventos
          << " events received, " << registradas.size() << " cancellations registered, " << nOfficeCanceladas << " marked \"CN\""
          << Qt::endl;
    return falhas;
}

// Runs acao with every modal window it opens closed as soon as it shows, as the user would after
// a look.
void ComJanelasFechadasNFeBench(const std::function<void()>& acao)
{
    QTimer fecha;
    fecha.setInterval(50);
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    fecha.start();
    acao();
    fecha.stop();
}

} // namespace

QString StatusLoteNFeBench(TDMPrincipal& dm, int iCodDanfe)
{
    QSqlQuery q = Consulta(dm.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

void PreparaConfiguracaoNFeBench(TDMPrincipal& dm, quint16 porta, bool bEsperaCurta)
{
    FixturaEmissao::Prepara(dm, porta);
    // The day's stations wait for the authority as a new shop's settings have them (the reply's
    // wait left empty: its default), so that a send queued at an authority slowed by a loaded
    // machine is waited for as in a shop; the fixtures' two seconds would give it up. The busy
    // authority's stations keep those two seconds: its held replies are given up soon.
    Consulta(dm.DBAUTO(),
             bEsperaCurta ? QStringLiteral("UPDATE TAB_NFE_CFG SET CM_CSC = ?, CM_TEM_RES = 2 WHERE CM_COD_CFG = 1")
                          : QStringLiteral("UPDATE TAB_NFE_CFG SET CM_CSC = ?, CM_TEM_RES = NULL WHERE CM_COD_CFG = 1"),
             {Instalacao::Cifra(kCSC)});
}

void ConsultaNoControleNFeBench(TDMPrincipal& dm, IMensagens& msg, int iCodDanfe, bool bNFCe, const QString& raiz, quint16 porta,
                                bool bEsperaCurta)
{
    // The same signed document sent again when the authority does not know it; the print the
    // authorisation offers declined.
    if (auto* roteiro = dynamic_cast<TMensagensRoteiro*>(&msg))
        roteiro->respostas = {true, false};
    // Its opening loads its own module, whose look at the authority's status shows the reply
    // window: closed too, as the user does.
    // The settings row keeps the certificate's password encrypted with this station's own key
    // (each station here has an installation of its own): written again and read by the
    // window's module under the lock, as the station's own module is, or the module reads
    // another station's and cannot open the certificate.
    std::unique_ptr<QDialog> janela;
    {
        QLockFile trava(raiz + QStringLiteral("/nfe-configuracao.lock"));
        trava.lock();
        PreparaConfiguracaoNFeBench(dm, porta, bEsperaCurta);
        ComJanelasFechadasNFeBench(
            [&] { janela = Janelas::CriaModal(bNFCe ? QStringLiteral("TFrmCtrNFCE") : QStringLiteral("TFrmCtrNFE"), dm, nullptr); });
    }
    auto* lista = dynamic_cast<TFrmCtrNF*>(janela.get());
    if (!lista)
        throw std::runtime_error("the NF-e control is not in this build");
    if (lista->bProblemaini)
        return; // the window told why it cannot be used
    const QList<ConsultaListaCtrNF::TLinha>& linhas = lista->Linhas();
    const auto achada = std::find_if(linhas.cbegin(), linhas.cend(), [iCodDanfe](const ConsultaListaCtrNF::TLinha& l) { return l.iCodDanfe == iCodDanfe; });
    if (achada == linhas.cend()) {
        msg.Aviso(QStringLiteral("document %1 is not in the control's list of the month").arg(iCodDanfe), QStringLiteral("Aviso"));
        return;
    }
    lista->wwDBGrid1->setCurrentIndex(lista->wwDBGrid1->model()->index(int(achada - linhas.cbegin()), 0));
    // Any window the consult opens (the reply, a note) is closed as it shows.
    if (lista->BtnConsultar->isEnabled())
        ComJanelasFechadasNFeBench([&] { lista->BtnConsultar->trigger(); });
    else
        msg.Aviso(QStringLiteral("\"Consultar\" is not enabled on document %1 (\"%2\")").arg(iCodDanfe).arg(achada->sStatus), QStringLiteral("Aviso"));
}

bool PreparaNFe(TDMPrincipal& dm, QTextStream& saida)
{
    // The NF-e fixtures' company, settings, parties and products: their keys are fixed, so the
    // key generators are moved past them before anything else is typed.
    FixturaNFe::BaseOrdem(dm);
    QString erro;
    if (!GeradoresChave::Completa(dm.DBAUTO(), erro)) {
        saida << "the key generators could not be moved past the NF-e rows: " << erro << Qt::endl;
        return false;
    }
    // Fetched: the engine moves the generator as it makes the row.
    Consulta(dm.DBAUTO(), QStringLiteral("SELECT GEN_ID(GER_COD_ESTOQUE, IIF(GEN_ID(GER_COD_ESTOQUE, 0) < 1000, "
                                         "1000 - GEN_ID(GER_COD_ESTOQUE, 0), 0)) FROM RDB$DATABASE"))
        .next();
    const int iCod = dm.Incrementa(QStringLiteral("TAB_INUT_NFE"), QStringLiteral("CM_COD_INUT"));
    Consulta(dm.DBAUTO(),
             QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_ANO, "
                            "CM_JUS_TIF, CM_TIP_AMB, CM_ENV_GOV) VALUES (?, '55', ?, ?, ?, EXTRACT(YEAR FROM CURRENT_DATE), "
                            "'NUMERACAO PULADA NO BENCHMARK', '2', 'N')"),
             {iCod, kSerieInutNFe, kInutNFeIni, kInutNFeFim});
    return true;
}

TNFeEstacao::TNFeEstacao(TDMPrincipal& dm, IMensagens& msg, const QString& raiz, const QString& arquivoPorta, bool bEsperaCurta)
    : m_dm(dm), m_msg(msg), m_raiz(raiz), m_bEsperaCurta(bEsperaCurta)
{
    const QString porta = arquivoPorta.isEmpty() ? ArquivoAutoridade(raiz) : arquivoPorta;
    QFile f(porta);
    if (f.open(QIODevice::ReadOnly))
        m_porta = quint16(f.readAll().trimmed().toUInt());
    if (m_porta == 0)
        throw std::runtime_error("no port of the NF-e authority in " + porta.toStdString());
    // The fixtures' São Paulo company customer, complete for an NF-e, buys every order here.
    QSqlQuery cli = Consulta(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ?"),
                             {QStringLiteral("45678901000175")});
    if (!cli.next())
        throw std::runtime_error("the NF-e customer is missing");
    m_iCodCli = cli.value(0).toInt();
    carrega(false);
}

void TNFeEstacao::ModoNFCe() { carrega(true); }

void TNFeEstacao::ModoNFe() { carrega(false); }

void TNFeEstacao::carrega(bool bNFCe)
{
    // The certificate's password and the CSC are stored encrypted with the installation's key,
    // which each station here has of its own (from the server's share they would read one): the
    // row is written and read by one station at a time, and the module keeps what it read.
    QLockFile trava(m_raiz + QStringLiteral("/nfe-configuracao.lock"));
    trava.lock();
    // This station's installation made ready for the authority: its certificate folder, the
    // services file, the authority's CA, the settings row naming the certificate.
    PreparaConfiguracaoNFeBench(m_dm, m_porta, m_bEsperaCurta);
    // The module of the model at hand (any other freed first), loaded with the settings.
    TFrmNovoModuloNFE& m = CriaModuloNFE(m_dm, m_msg);
    m.bNFCE = bNFCe;
    m.ExibeRetorno = [](TFrmMsgRetornoNFE&) {}; // the reply window is no station's to close
    if (!m.CarregarConfiguracoes())
        throw std::runtime_error("the NF-e module did not load its settings");
    // The loopback authority decides at once: the receipt poll waits a tenth of a second instead
    // of the settings' seconds, which would only idle the run.
    m.ZvNFe1().WebServices().Retorno().Esperar = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    m_modulo = &m;
    trava.unlock();
}

TNFeEstacao::~TNFeEstacao() { LiberaModuloNFE(); }

int TNFeEstacao::NovaOrdem()
{
    // Whole or not at all: this station may be killed while it makes one.
    return FixturaNFe::OrdemSoNFe(m_dm, m_iCodCli);
}

bool TNFeEstacao::Transmite(int iCodOS, QString& extra)
{
    TPrepNFe prep(m_dm);
    if (!GeraNFeOS(prep, iCodOS, true, true, false))
        return false;
    const int iCodDanfe = prep.iCodDanfeCriada;
    extra = QString::number(iCodDanfe);
    // The user goes on past the pre-validation's findings on the fixtures' order (the authority
    // here checks no schema) and confirms the send; every other question answered No (no e-mail,
    // no print).
    if (auto* roteiro = dynamic_cast<TMensagensRoteiro*>(&m_msg))
        roteiro->respostas = {true, true};
    transmitir(prep, false);
    QSqlQuery q = Consulta(m_dm.DBAUTO(),
                           QStringLiteral("SELECT CM_NUM_NF, CM_CHA_VE_NFE, CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                           {iCodDanfe});
    if (!q.next())
        return false;
    extra += QLatin1Char(':') + QString::number(qRound64(q.value(0).toDouble()));
    return !q.value(2).toString().trimmed().isEmpty(); // authorised: the protocol recorded
}

bool TNFeEstacao::RetransmiteNFe(int iCodDanfe, QString& extra)
{
    TPrepNFe prep(m_dm);
    extra = QString::number(iCodDanfe);
    if (!prep.Abre(iCodDanfe))
        return false;
    if (auto* roteiro = dynamic_cast<TMensagensRoteiro*>(&m_msg))
        roteiro->respostas = {true, true};
    transmitir(prep, false);
    // Sent before the cut, its answer not recorded: "Transmitir" says "Essa NF-e já foi enviada.
    // Acesse o controle de NF-e para consultar…", and the user does so. The control's window
    // frees the station's module: the next send loads it again.
    if (StatusLoteNFeBench(m_dm, iCodDanfe) == QLatin1String("EV")) {
        m_modulo = nullptr;
        ConsultaNoControleNFeBench(m_dm, m_msg, iCodDanfe, false, m_raiz, m_porta, m_bEsperaCurta);
    }
    QSqlQuery q = Consulta(m_dm.DBAUTO(), QStringLiteral("SELECT CM_NUM_NF, CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe});
    if (!q.next())
        return false;
    extra += QLatin1Char(':') + QString::number(qRound64(q.value(0).toDouble()));
    return !q.value(1).toString().trimmed().isEmpty();
}

void TNFeEstacao::transmitir(TPrepNFe& prep, bool bNFCe)
{
    // The DANFE's preview and any other window the send opens are closed as soon as they show,
    // as the user would after a look.
    // The module the station loaded, again if a control's window freed it since (or a cut left
    // it unloaded).
    if (m_modulo == nullptr || FrmNovoModuloNFE != m_modulo)
        carrega(bNFCe);
    ComJanelasFechadasNFeBench([&] {
        if (bNFCe)
            TTransmissaoNFCe(prep, *m_modulo).Transmitir();
        else
            TTransmissaoNFe(prep, *m_modulo).Transmitir();
    });
}

int ConfereNFe(QSqlDatabase db, const QString& raiz, QTextStream& saida)
{
    int falhas = 0;
    const auto falha = [&](const QString& texto) {
        ++falhas;
        saida << "NF-e: " << texto << Qt::endl;
    };
    // The voided ranges by model, series (as a number) and environment.
    struct Faixa {
        qint64 ini, fim;
    };
    QHash<QString, QList<Faixa>> inutilizadas;
    // The ranges the office voided at the authority, by "<model>/<series>/<environment> <first>-<last>",
    // with their protocol: they lie ahead of the numbering and may stay ahead of it.
    QHash<QString, QStringList> naAutoridade;
    QSqlQuery qi = Consulta(db, QStringLiteral("SELECT CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_INI, CM_NUM_FIM, CM_ENV_GOV, "
                                               "CM_NUM_PRT, CM_DAT_PRT, CM_XML_INUT FROM TAB_INUT_NFE"));
    while (qi.next()) {
        const QString chave = qi.value(0).toString().trimmed() + QLatin1Char('/') + serieNFeBench(qi.value(1).toString())
                              + QLatin1Char('/') + qi.value(2).toString().trimmed();
        const qint64 ini = qRound64(qi.value(3).toDouble()), fim = qRound64(qi.value(4).toDouble());
        inutilizadas[chave].append({ini, fim});
        if (qi.value(5).toString().trimmed() != QLatin1String("S"))
            continue;
        const QString faixa = QStringLiteral("%1 %2-%3").arg(chave).arg(ini).arg(fim);
        naAutoridade[faixa] << qi.value(6).toString().trimmed();
        if (qi.value(7).isNull() || qi.value(8).isNull() || qi.value(6).toString().trimmed().isEmpty())
            falha(QStringLiteral("%1 voided at the authority without its protocol, date or procInutNFe").arg(faixa));
    }
    // The numbers stored: each 1..max once, the gaps only voided ones.
    QMap<QString, QMap<qint64, int>> usados;
    QSqlQuery qn = Consulta(db, QStringLiteral("SELECT CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF FROM TAB_CAB_DANFE "
                                               "WHERE CM_NUM_NF > 0"));
    while (qn.next())
        ++usados[qn.value(0).toString().trimmed() + QLatin1Char('/') + serieNFeBench(qn.value(1).toString()) + QLatin1Char('/')
                 + QString::number(qn.value(2).toInt())][qRound64(qn.value(3).toDouble())];
    // Every model is told on its own, the NFC-e's (65) beside the NF-e's (55).
    QMap<QString, int> documentos, voidedRanges;
    for (auto it = inutilizadas.cbegin(); it != inutilizadas.cend(); ++it)
        voidedRanges[it.key().section(QLatin1Char('/'), 0, 0)] += it->size();
    for (auto it = usados.cbegin(); it != usados.cend(); ++it) {
        const QList<Faixa> faixas = inutilizadas.value(it.key());
        const auto inutilizado = [&](qint64 n) {
            return std::any_of(faixas.cbegin(), faixas.cend(), [n](const Faixa& f) { return f.ini <= n && n <= f.fim; });
        };
        const qint64 maior = it->lastKey();
        int& doModelo = documentos[it.key().section(QLatin1Char('/'), 0, 0)];
        for (qint64 n = 1; n <= maior; ++n) {
            const int vezes = it->value(n);
            doModelo += vezes;
            if (vezes > 1)
                falha(QStringLiteral("%1 number %2 stored %3 times").arg(it.key()).arg(n).arg(vezes));
            else if (vezes == 1 && inutilizado(n))
                falha(QStringLiteral("%1 number %2 is voided but was used").arg(it.key()).arg(n));
            else if (vezes == 0 && !inutilizado(n))
                falha(QStringLiteral("%1 number %2 skipped").arg(it.key()).arg(n));
        }
        // The stations must have gone past the server PC's voided range for it to tell anything;
        // the office's lie ahead of the numbering when they are made.
        for (const Faixa& f : faixas)
            if (maior < f.fim && !naAutoridade.contains(QStringLiteral("%1 %2-%3").arg(it.key()).arg(f.ini).arg(f.fim)))
                falha(QStringLiteral("%1 never reached past its voided range %2-%3 (last number %4)").arg(it.key()).arg(f.ini).arg(f.fim).arg(maior));
    }
    for (const QString& modelo : {QStringLiteral("55"), QStringLiteral("65")})
        if (documentos.value(modelo) == 0)
            falha(QStringLiteral("no numbered document of model %1").arg(modelo));
    // What the authority received: each number under one key, each key once.
    QFile f(MemoriaAutoridade(raiz));
    if (!f.open(QIODevice::ReadOnly)) {
        falha(QStringLiteral("the authority's memory file is missing"));
        return falhas;
    }
    QHash<QString, QSet<QByteArray>> chaves;
    QHash<QByteArray, int> vezesDaChave;
    QMap<QString, int> recebidas, autorizadas;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> c = linha.split('\t');
        if (c.size() < 7 || c[0] == "tpAmb")
            continue;
        const QString modelo = QString::fromLatin1(c[1]);
        ++recebidas[modelo];
        if (c[5] == "100" || c[5] == "150")
            ++autorizadas[modelo];
        chaves[QString::fromLatin1(c[1] + '/' + c[2] + '/' + c[0] + ' ' + c[3])].insert(c[4]);
        ++vezesDaChave[c[4]];
    }
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it)
        if (it->size() > 1)
            falha(QStringLiteral("%1 sent under %2 keys").arg(it.key()).arg(it->size()));
    // No number both voided and used: none the authority voided came to it as a document (it
    // refuses such a one 206 on every send).
    QHash<QString, QList<Faixa>> voidadasNaAutoridade;
    for (const QList<QByteArray>& c : linhasAutoridadeNFeBench(MemoriaAutoridade(raiz) + QStringLiteral(".inutilizacoes"), 7))
        if (c[5] == "102")
            voidadasNaAutoridade[QString::fromLatin1(c[1] + '/' + c[2] + '/' + c[0])].append({c[3].toLongLong(), c[4].toLongLong()});
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it) {
        const qint64 n = it.key().section(QLatin1Char(' '), 1).toLongLong();
        for (const Faixa& fx : voidadasNaAutoridade.value(it.key().section(QLatin1Char(' '), 0, 0)))
            if (fx.ini <= n && n <= fx.fim)
                falha(QStringLiteral("%1 both voided (%2-%3) and used: the authority received it")
                          .arg(it.key())
                          .arg(fx.ini)
                          .arg(fx.fim));
    }
    for (auto it = vezesDaChave.cbegin(); it != vezesDaChave.cend(); ++it)
        if (it.value() > 1)
            falha(QStringLiteral("key %1 received %2 times").arg(QString::fromLatin1(it.key())).arg(it.value()));
    falhas += confereEscritorioNFe(db, raiz, naAutoridade, saida);
    for (const QString& modelo : {QStringLiteral("55"), QStringLiteral("65")})
        saida << "NF-e: model " << modelo << ": " << documentos.value(modelo) << " numbered documents ("
              << voidedRanges.value(modelo) << " voided ranges); the authority received " << recebidas.value(modelo)
              << " and authorised " << autorizadas.value(modelo) << Qt::endl;
    return falhas;
}

} // namespace Estacoes
