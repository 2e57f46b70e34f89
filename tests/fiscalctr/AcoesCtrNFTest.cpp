// The control lists' actions on the current document: the checks before the cancellation, the
// correction letter and the voiding windows (opened by class name, recorded here), the return of
// goods offered for deletion after a cancellation, the DANFE printed and saved as PDF, and the
// document mailed to the recipient's, the company's or a typed address through the real e-mail
// window and a loopback SMTP server.
#include "fiscalemis/ConsultaNFeTeste.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "fiscal/nfe/controle/AcoesCtrNF.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/legado/ModuloNFE.h"
#include "online/FrmEnviodeEmail.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "support/ContaSmtp.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/ListaCtrNFTeste.h"
#include "support/PreviaPDF.h"
#include "support/ServidorSmtp.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A window opened by class name, as the action set it up.
struct TAberturaAcoesCtrNF {
    QString classe;
    QVariant iCodDanfe, sModelo;
    bool operator==(const TAberturaAcoesCtrNF&) const = default;
};

// Stands in for a window of another subsystem: records how it was opened and runs what the test
// says the window does, then closes.
class TJanelaGravadaAcoesCtrNF : public QDialog {
public:
    TJanelaGravadaAcoesCtrNF(QString classe, QList<TAberturaAcoesCtrNF>& aberturas, std::function<void()> efeito)
        : m_classe(std::move(classe)), m_aberturas(aberturas), m_efeito(std::move(efeito))
    {
    }
    int exec() override
    {
        m_aberturas.append({m_classe, property("iCodDanfe"), property("sModelo")});
        if (m_efeito)
            m_efeito();
        return QDialog::Accepted;
    }

private:
    QString m_classe;
    QList<TAberturaAcoesCtrNF>& m_aberturas;
    std::function<void()> m_efeito;
};

class AcoesCtrNFTeste : public TConsultaNFeTeste {
protected:
    static constexpr int kDoc = 1;

    QList<TAberturaAcoesCtrNF> aberturas;
    std::function<void()> aoCancelar; // what the cancellation window does

    AcoesCtrNFTeste()
        : m_cancelamento(registra(s("TFrmCancelamentoNFE"), [this] {
              if (aoCancelar)
                  aoCancelar();
          })),
          m_carta(registra(s("TFrmCartaCorrecaoNFE"), {})), m_inutilizacao(registra(s("TFrmInutiNFE"), {}))
    {
    }
    // The older emitter holds this test's database: the next test makes its own.
    ~AcoesCtrNFTeste() override { LiberaModuloNFELegado(); }

    Janelas::TRegistro* registra(const QString& classe, std::function<void()> efeito)
    {
        return new Janelas::TRegistro(classe, [this, classe, efeito](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new TJanelaGravadaAcoesCtrNF(classe, aberturas, efeito);
            d->setParent(pai);
            return d;
        });
    }

    // A list of the model over the test's database, its current document kDoc.
    std::unique_ptr<TListaCtrNFTeste> Lista(bool bNFCe = false)
    {
        auto l = std::make_unique<TListaCtrNFTeste>(*banco.dm, banco.msg, bNFCe);
        l->iAtual = kDoc;
        return l;
    }

    // The document kDoc gone with its batch, protocol and cancellation rows.
    void Apaga()
    {
        for (const char* tabela : {"TAB_LOTE_DANFE", "TAB_PRT_AUT_NFE", "TAB_CAB_DANFE", "TAB_CANC_NFE"})
            if (banco.dm->TemTabela(s(tabela)))
                banco.Sql(s("DELETE FROM %1 WHERE CM_COD_DANFE = ?").arg(s(tabela)), {kDoc});
    }

    // In place of any earlier one, a header of model sModelo, number iNumero, its key and
    // protocol, and a batch row of the status given (none when empty).
    void Documento(const QString& sStatus, const QString& sChave = QString::fromLatin1(kChave),
                   const QString& sProtocolo = s("135240000001234"), const QString& sModelo = s("55"), int iNumero = 1234,
                   qint64 iRecibo = 0)
    {
        Apaga();
        banco.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, CM_CHA_VE_NFE, "
                    "CM_PRT_COL, CM_COD_CLI, CM_COD_FOR) VALUES (?, ?, ?, 2, 1, ?, ?, 1, -1)"),
                  {kDoc, sModelo, iNumero, sChave, sProtocolo});
        if (!sStatus.isEmpty())
            DocumentoInteiroNFe::Lote(banco, kDoc, sStatus, 1, iRecibo);
    }

    // In place of any earlier one, the document of the fixture's signed NF-e, authorised and
    // stored as the send stores it.
    void Autorizado()
    {
        Apaga();
        TFrmNovoModuloNFE& m = Consultor();
        QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_emissao/nfe-nao-assinada.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString sAssinada = banco.inst.Caminho(s("assinada.xml"));
        ASSERT_TRUE(m.GeraXmlSemProtocolo(sAssinada, QString::fromUtf8(f.readAll()), 0));
        QFile a(sAssinada);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        Cabecalho(kDoc, 2, 1, kChave, a.readAll());
        TProtocoloAutorizacao p;
        p.nProt = s("135240000001234");
        p.tpAmb = s("2");
        p.chNFe = QString::fromLatin1(kChave);
        p.cStat = 100;
        p.xMotivo = s("Autorizado o uso da NF-e");
        p.dhRecbto = QDateTime::fromString(s("2024-11-20T10:35:05-03:00"), Qt::ISODate);
        m.GravaAutorizacao(kDoc, p);
        DocumentoInteiroNFe::Lote(banco, kDoc, s("AT"), 1);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_COD_CLI = 1, CM_COD_FOR = -1 WHERE CM_COD_DANFE = ?"), {kDoc});
    }

    // Cancellation requests of the document, in a database that may not have their table yet.
    void Cancelamentos()
    {
        if (!banco.dm->TemTabela(s("TAB_CANC_NFE")))
            banco.Sql(s("CREATE TABLE TAB_CANC_NFE (CM_COD_CANC_NFE INTEGER NOT NULL PRIMARY KEY, CM_COD_DANFE INTEGER, "
                        "CM_NUM_SEQ INTEGER, CM_STA_TUS VARCHAR(5))"));
        banco.Sql(s("INSERT INTO TAB_CANC_NFE (CM_COD_CANC_NFE, CM_COD_DANFE, CM_NUM_SEQ, CM_STA_TUS) VALUES (1, ?, 1, 'EV')"),
                  {kDoc});
    }

    QString Chave() { return banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {kDoc}).toString(); }
    QStringList Ditas() { return banco.msg.Textos(); }

private:
    std::unique_ptr<Janelas::TRegistro> m_cancelamento, m_carta, m_inutilizacao;
};

const QString kNenhumaAcoesCtrNF = s("Nenhuma NF-e selecionada.");
const QString kNaoAutorizadaCancAcoesCtrNF = s("Essa NF-e não está autorizada, portanto, o cancelamento não pode ser criado.");
const QString kSemProtocoloAcoesCtrNF = s("Essa NF-e está sem o protocolo de autorização. Consulte a situação dessa NF-e na "
                                          "receita antes de gerar um cancelamento.");

// The cancellation window opens for an authorised document with its protocol, for a document
// never sent, and for an NF-e that already has cancellation requests whatever its status; the
// NFC-e list goes by the status alone.
TEST_F(AcoesCtrNFTeste, CancelamentoAbrePeloStatus)
{
    const struct {
        const char* caso;
        bool bNFCe;
        const char* status; // "": no batch row
        bool bCancelamentos;
        const char* protocolo;
        bool bSemDocumento;
        QString dita; // empty: the window opens
    } casos[] = {
        {"sem documento", false, "AT", false, "1", true, kNenhumaAcoesCtrNF},
        {"autorizada", false, "AT", false, "135240000001234", false, {}},
        {"DPEC", false, "AD", false, "135240000001234", false, {}},
        {"sem lote", false, "", false, "135240000001234", false, {}},
        {"preparada", false, "PR", false, "135240000001234", false, kNaoAutorizadaCancAcoesCtrNF},
        {"cancelada com pedidos", false, "CN", true, "135240000001234", false, {}},
        {"cancelada sem pedidos", false, "CN", false, "135240000001234", false, kNaoAutorizadaCancAcoesCtrNF},
        {"NFC-e cancelada com pedidos", true, "CN", true, "135240000001234", false, kNaoAutorizadaCancAcoesCtrNF},
        {"NFC-e autorizada", true, "AT", false, "135240000001234", false, {}},
        {"sem protocolo", false, "AT", false, "  ", false, kSemProtocoloAcoesCtrNF},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Documento(s(c.status), QString::fromLatin1(kChave), s(c.protocolo), c.bNFCe ? s("65") : s("55"));
        if (c.bCancelamentos)
            Cancelamentos();
        aberturas.clear();
        banco.msg.ditas.clear();
        auto lista = Lista(c.bNFCe);
        if (c.bSemDocumento)
            lista->iAtual = 0;
        TAcoesCtrNF(*lista).BtnCancelarClick();
        if (c.dita.isEmpty()) {
            EXPECT_TRUE(Ditas().isEmpty()) << Ditas().join(s(" | ")).toStdString();
            EXPECT_EQ(aberturas, (QList<TAberturaAcoesCtrNF>{{s("TFrmCancelamentoNFE"), kDoc, {}}}));
            EXPECT_EQ(lista->iFiltra, 1);
        } else {
            EXPECT_EQ(Ditas(), QStringList{c.dita});
            EXPECT_TRUE(aberturas.isEmpty());
            EXPECT_EQ(lista->iFiltra, 0);
        }
    }
}

// A document with a key, or without a receipt, goes straight to the protocol check: nothing is
// asked of the authority and the key stays as it was.
TEST_F(AcoesCtrNFTeste, CancelamentoSemBuscaDeChave)
{
    const struct {
        const char* caso;
        QString sChave;
        qint64 iRecibo;
    } casos[] = {
        {"sem chave nem recibo", {}, 0},
        {"com chave e recibo", QString::fromLatin1(kChave), 351000000012345},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Documento(s("AT"), c.sChave, {}, s("55"), 1234, c.iRecibo);
        // Were the receipt consulted, its answer would give the document a key.
        Recibo(104, ProtNFe(100));
        banco.msg.ditas.clear();
        auto lista = Lista();
        TAcoesCtrNF(*lista).BtnCancelarClick();
        EXPECT_EQ(Ditas(), QStringList{kSemProtocoloAcoesCtrNF});
        EXPECT_EQ(autoridade.Servidor().Atendidos(kCaminhoRecibo), 0);
        EXPECT_EQ(Chave().trimmed(), c.sChave);
    }
}

// After the window, the first return linked to the document is offered for deletion, only when
// the document came back cancelled; Yes deletes its lines and header, No leaves it, and the other
// returns and the link rows stay.
TEST_F(AcoesCtrNFTeste, DevolucaoDaNotaCanceladaOferecidaParaExclusao)
{
    const QString kPergunta = s("Existe uma devolução relacionada a essa NF-E. Deseja apagar essa devolução?");
    const struct {
        const char* caso;
        bool bCancela;
        bool bSim;
        bool bPergunta;
        bool bApagada;
    } casos[] = {
        {"cancelada, sim", true, true, true, true},
        {"cancelada, não", true, false, true, false},
        {"não cancelada", false, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        banco.Sql(s("DELETE FROM TAB_ITE_DEV"));
        banco.Sql(s("DELETE FROM TAB_CAD_DEV"));
        banco.Sql(s("DELETE FROM TAB_CTR_DANFE"));
        Documento(s("AT"));
        for (int iDev : {5, 6}) {
            banco.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV) VALUES (?, ?)"), {iDev, QString::number(iDev)});
            for (int i = 0; i < 2; ++i)
                banco.Sql(s("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_EST, CM_COD_DEV, CM_QTD_PEC) VALUES (?, -1, ?, 1)"),
                          {iDev * 10 + i, iDev});
        }
        // An order link first, then the two returns: the first return is the one offered.
        banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_DEV) VALUES (1, ?, 9, 0)"), {kDoc});
        banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (2, ?, 5)"), {kDoc});
        banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (3, ?, 6)"), {kDoc});
        aoCancelar = [this, bCancela = c.bCancela] {
            if (bCancela)
                banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'CN' WHERE CM_COD_DANFE = ?"), {kDoc});
        };
        banco.msg.ditas.clear();
        banco.msg.respostas = {c.bSim};
        auto lista = Lista();
        TAcoesCtrNF(*lista).BtnCancelarClick();
        QStringList esperadas;
        if (c.bPergunta)
            esperadas << kPergunta;
        if (c.bApagada)
            esperadas << s("A devolução relacionada foi excluída com sucesso.");
        EXPECT_EQ(Ditas(), esperadas);
        const int iItens5 = banco.Valor(s("SELECT COUNT(*) FROM TAB_ITE_DEV WHERE CM_COD_DEV = 5")).toInt();
        const int iCab5 = banco.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV WHERE CM_COD_DEV = 5")).toInt();
        EXPECT_EQ(iItens5, c.bApagada ? 0 : 2);
        EXPECT_EQ(iCab5, c.bApagada ? 0 : 1);
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_ITE_DEV WHERE CM_COD_DEV = 6")).toInt(), 2);
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV WHERE CM_COD_DEV = 6")).toInt(), 1);
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_CTR_DANFE")).toInt(), 3);
        EXPECT_EQ(lista->iFiltra, 1);
    }
}

// A return whose header cannot be deleted keeps its lines too: the two deletions are one.
TEST_F(AcoesCtrNFTeste, DevolucaoExcluidaInteiraOuNada)
{
    Documento(s("AT"));
    banco.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV) VALUES (5, '5')"));
    banco.Sql(s("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_EST, CM_COD_DEV, CM_QTD_PEC) VALUES (50, -1, 5, 1)"));
    banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (1, ?, 5)"), {kDoc});
    banco.Sql(s("CREATE EXCEPTION EX_TESTE_ACOES_DEV 'devolucao presa'"));
    banco.Sql(s("CREATE TRIGGER TESTE_ACOES_DEV_BD FOR TAB_CAD_DEV BEFORE DELETE AS BEGIN EXCEPTION EX_TESTE_ACOES_DEV; END"));
    aoCancelar = [this] { banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'CN' WHERE CM_COD_DANFE = ?"), {kDoc}); };
    banco.msg.respostas = {true};
    auto lista = Lista();
    EXPECT_THROW(TAcoesCtrNF(*lista).BtnCancelarClick(), TErroBanco);
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_ITE_DEV WHERE CM_COD_DEV = 5")).toInt(), 1);
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV WHERE CM_COD_DEV = 5")).toInt(), 1);
    EXPECT_FALSE(Ditas().contains(s("A devolução relacionada foi excluída com sucesso.")));
}

// The correction letter wants a batch row, an authorisation and a key; the NFC-e list has none.
TEST_F(AcoesCtrNFTeste, CartaDeCorrecaoSoDaNotaAutorizadaComChave)
{
    const struct {
        const char* caso;
        bool bNFCe;
        bool bDocumento;
        const char* status;
        const char* chave;
        QString dita; // empty: the window opens
    } casos[] = {
        {"sem documento", false, false, "AT", "", kNenhumaAcoesCtrNF},
        {"sem lote", false, true, "", "", s("Lote não localizado. É necessário transmitir a NF-e antes de criar uma CARTA DE CORREÇÃO.")},
        {"preparada", false, true, "PR", "", s("Essa NF-e não está autorizada, portanto, a CARTA DE CORREÇÃO não pode ser criada.")},
        {"cancelada", false, true, "CN", "", s("Essa NF-e não está autorizada, portanto, a CARTA DE CORREÇÃO não pode ser criada.")},
        {"sem chave nem XML", false, true, "AT", "", s("Não foi possivel determinar a chave dessa NF-e")},
        {"autorizada", false, true, "AT", kChave.constData(), {}},
        {"DPEC", false, true, "AD", kChave.constData(), {}},
        {"na lista de NFC-e", true, true, "AT", kChave.constData(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.bDocumento)
            Documento(s(c.status), s(c.chave));
        aberturas.clear();
        banco.msg.ditas.clear();
        auto lista = Lista(c.bNFCe);
        TAcoesCtrNF(*lista).CartadeCorreo1Click();
        EXPECT_EQ(lista->iFiltra, 0);
        if (c.bNFCe) {
            EXPECT_TRUE(Ditas().isEmpty());
            EXPECT_TRUE(aberturas.isEmpty());
        } else if (c.dita.isEmpty()) {
            EXPECT_TRUE(Ditas().isEmpty()) << Ditas().join(s(" | ")).toStdString();
            EXPECT_EQ(aberturas, (QList<TAberturaAcoesCtrNF>{{s("TFrmCartaCorrecaoNFE"), kDoc, {}}}));
        } else {
            EXPECT_EQ(Ditas(), QStringList{c.dita});
            EXPECT_TRUE(aberturas.isEmpty());
        }
    }
}

// The voiding window opens with the list's model, on an empty list too.
TEST_F(AcoesCtrNFTeste, InutilizacaoAbreComOModeloDaLista)
{
    for (const bool bNFCe : {false, true}) {
        aberturas.clear();
        auto lista = Lista(bNFCe);
        lista->iAtual = 0;
        TAcoesCtrNF(*lista).BtnInutClick();
        EXPECT_EQ(aberturas, (QList<TAberturaAcoesCtrNF>{{s("TFrmInutiNFE"), {}, bNFCe ? s("65") : s("55")}}));
        EXPECT_TRUE(Ditas().isEmpty());
    }
}

// The DANFE print: refused for a document not authorised (the NFC-e list says "NFC-e"), asked
// first, and printed through the module's report preview.
TEST_F(AcoesCtrNFTeste, ImpressaoDoDanfe)
{
    const QString kPergunta = s("Deseja imprimir o DANFE?");
    const struct {
        const char* caso;
        bool bNFCe;
        const char* status;
        QStringList ditas;
    } casos[] = {
        {"NF-e preparada", false, "PR", {s("Essa NF-e não está autorizada. DANFE não pode ser impresso.")}},
        {"NFC-e enviada", true, "EV", {s("Essa NFC-e não está autorizada. DANFE não pode ser impresso.")}},
        {"autorizada, não", false, "AT", {kPergunta}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Documento(s(c.status));
        banco.msg.ditas.clear();
        banco.msg.respostas = {false};
        auto lista = Lista(c.bNFCe);
        TAcoesCtrNF(*lista).BtnImprimirDanfeClick();
        EXPECT_EQ(Ditas(), c.ditas);
        EXPECT_EQ(lista->iCarregaModulo, 0);
    }
    {
        banco.msg.ditas.clear();
        auto lista = Lista();
        lista->iAtual = 0;
        TAcoesCtrNF(*lista).BtnImprimirDanfeClick();
        EXPECT_EQ(Ditas(), QStringList{kNenhumaAcoesCtrNF});
    }

    Autorizado();
    auto lista = Lista();
    lista->modulo = &Consultor();
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    QTemporaryDir pasta;
    const QString sPdf = pasta.filePath(s("danfe.pdf"));
    EXPECT_TRUE(ImprimePreviaEmPDF([&] { TAcoesCtrNF(*lista).BtnImprimirDanfeClick(); }, sPdf));
    EXPECT_EQ(Ditas(), QStringList{kPergunta});
    EXPECT_TRUE(TextoDoPDF(sPdf).remove(QLatin1Char(' ')).contains(QString::fromLatin1(kChave).left(20)));
}

// The PDF's proposed name is the number with nine digits; a cancelled dialog does nothing more.
TEST_F(AcoesCtrNFTeste, PdfPropoeONumeroComNoveDigitos)
{
    for (const bool bNFCe : {false, true}) {
        Documento(s("AT"), QString::fromLatin1(kChave), s("135240000001234"), bNFCe ? s("65") : s("55"), 123);
        banco.msg.ditas.clear();
        auto lista = Lista(bNFCe);
        TAcoesCtrNF(*lista).BtnPreValidaClick();
        ASSERT_EQ(lista->pedidos.size(), 1);
        EXPECT_EQ(lista->pedidos[0].sObjeto, s("SavePdf"));
        EXPECT_EQ(lista->pedidos[0].sNome, s("NFE_000000123"));
        EXPECT_EQ(lista->pedidos[0].sExtensao, s("PDF"));
        EXPECT_TRUE(lista->pedidos[0].sFiltro.contains(s("*.pdf")));
        EXPECT_TRUE(Ditas().isEmpty());
        EXPECT_EQ(lista->iCarregaModulo, 0);
    }
    banco.msg.ditas.clear();
    auto lista = Lista();
    lista->iAtual = 0;
    TAcoesCtrNF(*lista).BtnPreValidaClick();
    EXPECT_EQ(Ditas(), QStringList{kNenhumaAcoesCtrNF});
    EXPECT_TRUE(lista->pedidos.isEmpty());
}

// The document is checked before the user's file is touched: a document never sent stops in
// silence and one not authorised is refused, the existing file left as it was; an authorised one
// asks before replacing it and writes the DANFE there.
TEST_F(AcoesCtrNFTeste, PdfConfereOStatusAntesDeMexerNoArquivo)
{
    const QString kSubstitui = s("Já existe um arquivo com o mesmo nome escolhido. Deseja substituí-lo?");
    QTemporaryDir pasta;
    const QString sArquivo = pasta.filePath(s("NFE_000001234.PDF"));
    const auto escreveAntigo = [&] {
        QFile f(sArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("antigo");
    };
    const auto conteudo = [&] {
        QFile f(sArquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char* caso;
        const char* status;
        QStringList ditas;
    } recusas[] = {
        {"sem lote", "", {}},
        {"preparada", "PR", {s("Você só pode enviar NF-e com uso autorizado.")}},
        {"cancelada", "CN", {s("Você só pode enviar NF-e com uso autorizado.")}},
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.caso);
        Documento(s(c.status));
        escreveAntigo();
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        auto lista = Lista();
        lista->arquivos = {sArquivo};
        TAcoesCtrNF(*lista).BtnPreValidaClick();
        EXPECT_EQ(Ditas(), c.ditas);
        EXPECT_EQ(conteudo(), QByteArray("antigo"));
    }

    Autorizado();
    TFrmNovoModuloNFE& m = Consultor();
    for (const bool bSubstitui : {false, true}) {
        SCOPED_TRACE(bSubstitui);
        escreveAntigo();
        banco.msg.ditas.clear();
        banco.msg.respostas = {bSubstitui};
        auto lista = Lista();
        lista->modulo = &m;
        lista->arquivos = {sArquivo};
        TAcoesCtrNF(*lista).BtnPreValidaClick();
        if (!bSubstitui) {
            EXPECT_EQ(Ditas(), QStringList{kSubstitui});
            EXPECT_EQ(conteudo(), QByteArray("antigo"));
            continue;
        }
        EXPECT_EQ(Ditas(), (QStringList{kSubstitui, s("Arquivo PDF gerado com sucesso!")}));
        EXPECT_TRUE(conteudo().startsWith("%PDF"));
        EXPECT_TRUE(TextoDoPDF(sArquivo).contains(s("135240000001234")));
    }
}

// A document the module cannot write as PDF (authorised, but no XML stored) is told so, in the
// NF-e list and in the NFC-e one.
TEST_F(AcoesCtrNFTeste, PdfQueNaoSaiEDitoComoFalha)
{
    TFrmNovoModuloNFE& m = Consultor();
    QTemporaryDir pasta;
    const QString sArquivo = pasta.filePath(s("NFE_000001234.PDF"));
    for (const bool bNFCe : {false, true}) {
        SCOPED_TRACE(bNFCe);
        Documento(s("AT"), QString::fromLatin1(kChave), s("135240000001234"), bNFCe ? s("65") : s("55"));
        banco.msg.ditas.clear();
        auto lista = Lista(bNFCe);
        lista->modulo = &m;
        lista->arquivos = {sArquivo};
        TAcoesCtrNF(*lista).BtnPreValidaClick();
        EXPECT_EQ(Ditas(), QStringList{s("Não foi possível gerar o PDF. Tente novamente.")});
        EXPECT_FALSE(QFile::exists(sArquivo));
    }
}

// What the e-mail window was opened with and the progress note shown before it; the window is
// then sent (bEnvia) or closed.
struct TEmailVistoAcoesCtrNF {
    bool bAberta = false;
    QString sPara;
    QStringList anexos;
    QString sNota;
};

TEmailVistoAcoesCtrNF ObservaEmailAcoesCtrNF(const std::function<void()>& acao, bool bEnvia = false)
{
    TEmailVistoAcoesCtrNF v;
    // Watched only while the action runs: a refused action leaves no watcher behind.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&v, bEnvia] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* n = qobject_cast<TFrmMsgNFE*>(w))
                v.sNota = n->Mensagem();
            auto* e = qobject_cast<TFrmEnviodeEmail*>(w);
            if (!e || v.bAberta)
                continue;
            v.bAberta = true;
            v.sPara = e->EdtPara->text();
            for (const TAnexo* a : e->Anexos())
                v.anexos << a->nome;
            if (bEnvia)
                e->BtnEnviar->click();
            if (e->isVisible())
                e->reject();
        }
    });
    vigia.start();
    acao();
    return v;
}

// The three addresses: the recipient's sped address (a supplier's when the header names one, the
// customer's otherwise, empty passed on), the company's (refused when blank) and a typed one
// (refused when blank or cancelled).
TEST_F(AcoesCtrNFTeste, EmailParaOsTresEnderecos)
{
    Autorizado();
    TFrmNovoModuloNFE& m = Consultor();
    banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ENV_ZIP = 'N'"));
    banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_SPED) VALUES (1, 'ANA', 'ana@cliente.test') "
                "MATCHING (CM_COD_CLI)"));
    banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_SPED) VALUES (2, 'BETO', NULL) "
                "MATCHING (CM_COD_CLI)"));
    banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_MAIL_SPED) VALUES (12, 'PECAS SA', "
                "'fiscal@pecas.test') MATCHING (CM_COD_FOR)"));

    enum TItem { Sped, Empresa, Outro };
    const struct {
        const char* caso;
        TItem item;
        QVariant codCli, codFor;
        const char* mailEmpresa;
        std::optional<QString> digitado;
        bool bAbre;
        QString sPara;
        QStringList ditas; // after the question
    } casos[] = {
        {"cliente (-1)", Sped, 1, -1, "", {}, true, s("ana@cliente.test"), {}},
        {"cliente (sem fornecedor)", Sped, 1, QVariant(), "", {}, true, s("ana@cliente.test"), {}},
        // The NFC-e window writes 0 for "no supplier" when it names the customer.
        {"cliente (fornecedor 0)", Sped, 1, 0, "", {}, true, s("ana@cliente.test"), {}},
        {"fornecedor", Sped, 1, 12, "", {}, true, s("fiscal@pecas.test"), {}},
        {"cliente sem e-mail", Sped, 2, -1, "", {}, true, QString(), {}},
        {"empresa", Empresa, 1, -1, "oficina@empresa.test", {}, true, s("oficina@empresa.test"), {}},
        {"empresa sem e-mail", Empresa, 1, -1, "  ", {}, false, {}, {s("Nenhum e-mail informado no cadastro da empresa.")}},
        {"digitado", Outro, 1, -1, "", s("joao@outro.test"), true, s("joao@outro.test"), {}},
        {"digitado em branco", Outro, 1, -1, "", s("   "), false, {}, {s("Nenhum e-mail informado.")}},
        {"digitação cancelada", Outro, 1, -1, "", std::nullopt, false, {}, {s("Nenhum e-mail informado.")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_COD_CLI = ?, CM_COD_FOR = ? WHERE CM_COD_DANFE = ?"),
                  {c.codCli, c.codFor.isValid() ? c.codFor : QVariant(QMetaType(QMetaType::Int)), kDoc});
        banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_MAIL = ?"), {s(c.mailEmpresa)});
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        auto lista = Lista();
        lista->modulo = &m;
        lista->textos = {c.digitado};
        TAcoesCtrNF acoes(*lista);
        const TEmailVistoAcoesCtrNF v = ObservaEmailAcoesCtrNF([&] {
            if (c.item == Sped)
                acoes.Paraemailspeddodestinatario2Click();
            else if (c.item == Empresa)
                acoes.Paraemailcadastrodaempresa2Click();
            else
                acoes.Paraoutroemailinformarmanualmente1Click();
        });
        EXPECT_EQ(Ditas(), QStringList{s("Deseja enviar essa NF-e por E-MAIL?")} + c.ditas);
        EXPECT_EQ(v.bAberta, c.bAbre);
        if (c.item == Outro)
            EXPECT_EQ(lista->titulosTexto, QStringList{s("Informe o e-mail|INFORMAR")});
        if (!c.bAbre)
            continue;
        EXPECT_EQ(v.sPara, c.sPara);
        EXPECT_EQ(v.sNota, s("Enviando NF-e por e-mail..."));
        EXPECT_EQ(v.anexos, (QStringList{s("NFe_1234.XML"), s("NFE_") + QString::fromLatin1(kChave) + s(".PDF")}));
    }
}

// The common start: a document, then the question; No sends nothing.
TEST_F(AcoesCtrNFTeste, EmailPerguntaAntes)
{
    Documento(s("AT"));
    using TItemEmail = void (TAcoesCtrNF::*)();
    for (const TItemEmail item : {&TAcoesCtrNF::Paraemailspeddodestinatario2Click, &TAcoesCtrNF::Paraemailcadastrodaempresa2Click,
                                  &TAcoesCtrNF::Paraoutroemailinformarmanualmente1Click}) {
        for (const bool bComDocumento : {false, true}) {
            banco.msg.ditas.clear();
            banco.msg.respostas = {false};
            auto lista = Lista();
            if (!bComDocumento)
                lista->iAtual = 0;
            TAcoesCtrNF acoes(*lista);
            (acoes.*item)();
            EXPECT_EQ(Ditas(), QStringList{bComDocumento ? s("Deseja enviar essa NF-e por E-MAIL?") : kNenhumaAcoesCtrNF});
            EXPECT_TRUE(lista->titulosTexto.isEmpty());
            EXPECT_EQ(lista->iCarregaModulo, 0);
        }
    }
}

// The NFC-e list's recipient item says "NFC-e" in its note, its two others "NF-e".
TEST_F(AcoesCtrNFTeste, EmailDaNFCeNaNota)
{
    Documento(s("AT"), QString::fromLatin1(kChave), s("135240000001234"), s("65"));
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_MAIL = 'oficina@empresa.test'"));
    TFrmNovoModuloNFE& m = Consultor();
    using TItemEmail = void (TAcoesCtrNF::*)();
    const struct {
        TItemEmail item;
        QString nota;
    } casos[] = {
        {&TAcoesCtrNF::Paraemailspeddodestinatario2Click, s("Enviando NFC-e por e-mail...")},
        {&TAcoesCtrNF::Paraemailcadastrodaempresa2Click, s("Enviando NF-e por e-mail...")},
        {&TAcoesCtrNF::Paraoutroemailinformarmanualmente1Click, s("Enviando NF-e por e-mail...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota.toStdString());
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        auto lista = Lista(true);
        lista->modulo = &m;
        lista->textos = {s("joao@outro.test")};
        TAcoesCtrNF acoes(*lista);
        const TEmailVistoAcoesCtrNF v = ObservaEmailAcoesCtrNF([&] { (acoes.*c.item)(); });
        EXPECT_EQ(v.sNota, c.nota);
        // No XML stored: the module says so and nothing is reported sent.
        EXPECT_FALSE(v.bAberta);
        EXPECT_FALSE(Ditas().contains(s("Enviado com sucesso.")));
    }
}

// A mail really sent carries the XML with its protocol and the DANFE, and only then is
// "Enviado com sucesso." said; the window closed without sending says nothing.
TEST_F(AcoesCtrNFTeste, EmailEnviadoDeVerdade)
{
    Autorizado();
    TFrmNovoModuloNFE& m = Consultor();
    banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ENV_ZIP = 'N'"));
    banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_MAIL_SPED) VALUES (1, 'ANA', 'ana@cliente.test') "
                "MATCHING (CM_COD_CLI)"));
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(banco, srv, s("tpNFE"), s("NF-e"), s("Segue a NF-e."));
    const QString sPdf = s("NFE_") + QString::fromLatin1(kChave) + s(".PDF");

    for (const bool bEnvia : {false, true}) {
        SCOPED_TRACE(bEnvia);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        auto lista = Lista();
        lista->modulo = &m;
        TAcoesCtrNF acoes(*lista);
        const TEmailVistoAcoesCtrNF v = ObservaEmailAcoesCtrNF([&] { acoes.Paraemailspeddodestinatario2Click(); }, bEnvia);
        ASSERT_TRUE(v.bAberta);
        EXPECT_EQ(Ditas().contains(s("Enviado com sucesso.")), bEnvia) << Ditas().join(s(" | ")).toStdString();
        const auto recebidas = srv.Mensagens();
        ASSERT_EQ(recebidas.size(), bEnvia ? 1 : 0);
        if (!bEnvia)
            continue;
        EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"ana@cliente.test"});
        EXPECT_TRUE(recebidas[0].dados.contains("NFe_1234.XML"));
        EXPECT_TRUE(recebidas[0].dados.contains(sPdf.toUtf8()));
    }
}

// The manual's topics of these actions open their page on the maker's site; a page that cannot
// be opened is told.
TEST_F(AcoesCtrNFTeste, ManualPassoAPasso)
{
    Instalacao::GravaConfig(s("Online/Site"), s("https://suporte.example.com/"));
    auto lista = Lista();
    EXPECT_TRUE(AbreManualCtrNF(*lista, 27));
    ASSERT_EQ(lista->enderecos.size(), 1);
    EXPECT_EQ(lista->enderecos[0].toString(), s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=27"))
        << lista->enderecos[0].toString().toStdString();
    lista->bAbreEndereco = false;
    EXPECT_FALSE(AbreManualCtrNF(*lista, 351));
    EXPECT_EQ(Ditas(), QStringList{s("Não foi possível abrir o manual passo-a-passo.")});
}

// A document without key takes the key behind its batch receipt (the cancellation and the letter)
// or, for the letter, the key of its stored XML, both found by the older emitter.
TEST_F(AcoesCtrNFTeste, ChaveCompletadaPeloEmissorAntigo)
{
    // The emission module's load puts the authorities' addresses in place for both emitters.
    Consultor();
    Documento(s("AT"), {}, {}, s("55"), 1234, 351000000012345);
    Recibo(104, ProtNFe(100));
    auto lista = Lista();
    TAcoesCtrNF(*lista).BtnCancelarClick();
    EXPECT_EQ(Ditas(), QStringList{kSemProtocoloAcoesCtrNF});
    EXPECT_EQ(autoridade.Servidor().Atendidos(kCaminhoRecibo), 1);
    EXPECT_EQ(Chave(), QString::fromLatin1(kChave));

    banco.msg.ditas.clear();
    Autorizado();
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = NULL WHERE CM_COD_DANFE = ?"), {kDoc});
    TAcoesCtrNF(*lista).CartadeCorreo1Click();
    EXPECT_TRUE(Ditas().isEmpty()) << Ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(Chave(), QString::fromLatin1(kChave));
    EXPECT_EQ(aberturas, (QList<TAberturaAcoesCtrNF>{{s("TFrmCartaCorrecaoNFE"), kDoc, {}}}));
}

} // namespace
