// The NF-e of a stock entry ("Preparar Doc. NF-e (Entrada)" of the entries list) and of a return
// ("Doc. Devolução (NFE - DANFE)" of the return window), pressed as a user would: the question,
// the document made and the real NF-e window shown on it, a second press reopening it without a
// question, a cancelled one replaced once (the released document is not offered again) and kept
// when its replacement cannot be made, and the refusals of a source without lines and of NF-e
// settings not complete.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "stock/FrmDevProd.h"
#include "stock/FrmNovoEntradaProd.h"
#include "support/Ambiente.h"
#include "support/FixturaNFeEstoque.h"
#include "support/Janela.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace FixturaNFeEstoque;

namespace {

constexpr int kEntradaPrep = 501;
constexpr int kDevolucaoPrep = 601;

// What the NF-e window held when it showed; it is closed at once, as a user who only looks.
struct TMostradaPrepNFeEstoque {
    int iCodDanfe = 0;
    size_t iProdutos = 0;
    QString sPadrao;
    bool bDevolucao = false;
    int iCodFor = 0;
};

class PrepNFeEstoqueTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    QList<TMostradaPrepNFeEstoque> mostradas;
    int iConfig = 0;
    // The settings window stands in here: it is the fiscal set-up's, tested with it.
    Janelas::TRegistro config{s("TFrmConfigDanfe"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                  ++iConfig;
                                  auto* d = new QDialog(pai);
                                  QTimer::singleShot(0, d, &QDialog::reject);
                                  return d;
                              }};

    void SetUp() override
    {
        Base(*b.dm);
        Entrada(*b.dm, kEntradaPrep, kFornecedorMG);
        LinhaEntrada(*b.dm, 1, kEntradaPrep, {kProdutoEstoque, s("DF-1"), 2, 45});
        LinhaEntrada(*b.dm, 2, kEntradaPrep, {-1, s("AVULSO"), 1, 10});
        FixturaNFeEstoque::Devolucao(*b.dm, kDevolucaoPrep, kFornecedorSP);
        LinhaDevolucao(*b.dm, 1, kDevolucaoPrep, kProdutoEstoque, s("DF-1"), 1, 45);
    }

    // Watches for the NF-e window while the button's action runs; false when none showed.
    void clica(QPushButton* btn, QList<bool> respostas)
    {
        b.msg.ditas.clear();
        b.msg.respostas = respostas;
        mostradas.clear();
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                IJanelaPrepNFe* j = JanelaPrepNFe(w);
                if (!j || !w->isVisible())
                    continue;
                TPrepNFe& p = j->Prep();
                mostradas.append({p.Documento().CodDanfe(), p.Documento().Produtos().size(), p.sPadrao, p.bDevolucao, p.iCodFor});
                static_cast<QDialog*>(w)->reject();
            }
        });
        t->start();
        btn->click();
        delete t;
    }
    QStringList perguntas() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            if (d.tipo == TTipoMensagem::Pergunta)
                r << d.texto + s(" [") + d.titulo + s("]");
        return r;
    }
    int documentos() { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAB_DANFE")).toInt(); }
    int documentoDa(const char* sColuna, int iCod)
    {
        return b.Valor(s("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_DANFE WHERE %1 = ?").arg(QString::fromLatin1(sColuna)), {iCod}).toInt();
    }
    void cancela(int iCodDanfe, const char* sStatus)
    {
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCodDanfe, s(sStatus)});
    }
    QPushButton* botaoEntradas()
    {
        auto* f = MostraJanela<TFrmNovoEntradaProd>(janela, s("TFrmNovoEntradaProd"), *b.dm, nullptr, {{"iCodAbre", kEntradaPrep}});
        if (!f)
            return nullptr;
        EXPECT_EQ(f->CodAtual(), kEntradaPrep);
        return AchaControle<QPushButton>(f, "BtnPrepararNFe");
    }
    QPushButton* botaoDevolucoes()
    {
        auto* f = MostraJanela<TFrmDevProd>(janela, s("TFrmDevProd"), *b.dm);
        if (!f)
            return nullptr;
        EXPECT_EQ(f->DevAtual(), kDevolucaoPrep);
        return AchaControle<QPushButton>(f, "BtnDocDev");
    }
};

const QString kConfirmaEntrada = s("Ao criar um documento de preparação da NF-e, não será mais possível excluir essa ENTRADA.\rDeseja criar "
                                   "um documento de preparação da NF-e para essa ENTRADA? [Pergunta]");
const QString kCanceladaEntrada = s("Essa NF-e foi cancelada. Deseja criar um novo documento de NFE para essa ENTRADA e reenviá-la(com um "
                                    "novo número/correções etc). [Aviso]");
const QString kConfirmaDevolucao = s("Ao criar um documento de preparação da NFE, não será mais possível excluir essa devolução.\rDeseja "
                                     "criar um documento de preparação da NFE para essa devolução? [Aviso]");
const QString kCanceladaDevolucao = s("Essa NFe foi cancelada ou denegada. Deseja criar um novo documento de NFE para essa DEVOLUÇÃO e "
                                      "reenviá-la(com um novo número/correções etc). [Aviso]");

} // namespace

TEST_F(PrepNFeEstoqueTeste, FazOSeuDocumentoEDepoisOReabre)
{
    const struct {
        bool bDevolucao;
        QString sBotao, sConfirma;
        const char* sColuna;
        int iCodigo;
        size_t iProdutos;
        QString sPadrao;
        int iCodFor, iDestino;
        QStringList denegada; // asked when its document was denied
    } casos[] = {
        {false, s("Preparar Doc. NF-e (Entrada)"), kConfirmaEntrada, "CM_COD_NF", kEntradaPrep, 2, s("ENTRADA"), kFornecedorMG, 2, {}},
        {true, s("Doc. Devolução (NFE - DANFE)  "), kConfirmaDevolucao, "CM_COD_DEV", kDevolucaoPrep, 1, s("DEVOLUÇÃO"), kFornecedorSP, 1,
         {kCanceladaDevolucao}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sColuna);
        const int iAntes = documentos();
        QPushButton* btn = caso.bDevolucao ? botaoDevolucoes() : botaoEntradas();
        ASSERT_TRUE(btn);
        EXPECT_EQ(btn->text(), caso.sBotao);

        // No: nothing made, nothing shown.
        clica(btn, {false});
        EXPECT_EQ(perguntas(), QStringList{caso.sConfirma});
        EXPECT_TRUE(mostradas.isEmpty());
        EXPECT_EQ(documentos(), iAntes);

        clica(btn, {true});
        const int iDoc = documentoDa(caso.sColuna, caso.iCodigo);
        ASSERT_GT(iDoc, 0);
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].iCodDanfe, iDoc);
        EXPECT_EQ(mostradas[0].iProdutos, caso.iProdutos);
        EXPECT_EQ(mostradas[0].sPadrao, caso.sPadrao);
        EXPECT_TRUE(mostradas[0].bDevolucao);
        EXPECT_EQ(mostradas[0].iCodFor, caso.iCodFor);
        EXPECT_EQ(b.Valor(s("SELECT CM_DES_TINO FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iDoc}).toInt(), caso.iDestino);

        // The document never sent is reopened as it is, without a question.
        clica(btn, {});
        EXPECT_TRUE(perguntas().isEmpty());
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].iCodDanfe, iDoc);
        EXPECT_EQ(documentos(), iAntes + 1);

        // Denied: a return's may be replaced, an entry's is shown as it is.
        cancela(iDoc, "DN");
        clica(btn, {false});
        EXPECT_EQ(perguntas(), caso.denegada);
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].iCodDanfe, iDoc);
    }
}

TEST_F(PrepNFeEstoqueTeste, CanceladaSubstituidaUmaVez)
{
    const struct {
        bool bDevolucao;
        const char* sStatus;
        QString sConfirma, sCancelada;
        const char* sColuna;
        int iCodigo;
    } casos[] = {
        {false, "CN", kConfirmaEntrada, kCanceladaEntrada, "CM_COD_NF", kEntradaPrep},
        {true, "CN", kConfirmaDevolucao, kCanceladaDevolucao, "CM_COD_DEV", kDevolucaoPrep},
        {true, "DN", kConfirmaDevolucao, kCanceladaDevolucao, "CM_COD_DEV", kDevolucaoPrep},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sColuna) + " " + caso.sStatus);
        b.Sql(s("UPDATE TAB_CTR_DANFE SET CM_COD_NF = -1, CM_COD_DEV = -1"));
        QPushButton* btn = caso.bDevolucao ? botaoDevolucoes() : botaoEntradas();
        ASSERT_TRUE(btn);
        clica(btn, {true});
        EXPECT_EQ(perguntas(), QStringList{caso.sConfirma});
        const int iAntigo = documentoDa(caso.sColuna, caso.iCodigo);
        ASSERT_GT(iAntigo, 0);
        cancela(iAntigo, caso.sStatus);

        // Not replaced: the cancelled one is shown.
        clica(btn, {false});
        EXPECT_EQ(perguntas(), QStringList{caso.sCancelada});
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].iCodDanfe, iAntigo);

        const int iAntes = documentos();
        clica(btn, {true});
        EXPECT_EQ(perguntas(), QStringList{caso.sCancelada});
        const int iNovo = documentoDa(caso.sColuna, caso.iCodigo);
        EXPECT_NE(iNovo, iAntigo);
        EXPECT_EQ(documentos(), iAntes + 1);
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].iCodDanfe, iNovo);
        // The old one is the source's no more, neither by its header nor by its link.
        EXPECT_EQ(b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(caso.sColuna)), {iAntigo}).toInt(),
                  -1);
        EXPECT_EQ(b.Valor(s("SELECT %1 FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(caso.sColuna)), {iAntigo}).toInt(),
                  -1);

        // The new one is reopened as it is.
        clica(btn, {});
        EXPECT_TRUE(perguntas().isEmpty());
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas[0].iCodDanfe, iNovo);
        EXPECT_EQ(documentos(), iAntes + 1);
    }
}

TEST_F(PrepNFeEstoqueTeste, SubstitutaQueFalhaDeixaAAntiga)
{
    QPushButton* btn = botaoEntradas();
    ASSERT_TRUE(btn);
    clica(btn, {true});
    const int iAntigo = documentoDa("CM_COD_NF", kEntradaPrep);
    ASSERT_GT(iAntigo, 0);
    cancela(iAntigo, "CN");
    // A line the new document cannot take: an EAN longer than the document's column.
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_EAN, CM_STA_TUS) "
            "VALUES (729, 'EAN LONGO', 'UN', '78912345678951234567', 'AT')"));
    LinhaEntrada(*b.dm, 3, kEntradaPrep, {729, s("LONGO"), 1, 10});

    clica(btn, {true});
    EXPECT_TRUE(mostradas.isEmpty());
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(documentoDa("CM_COD_NF", kEntradaPrep), iAntigo);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iAntigo}).toInt(), kEntradaPrep);
}

TEST_F(PrepNFeEstoqueTeste, SemLinhasOuSemConfiguracaoNadaSeFaz)
{
    const QString kNaoConfigurada = s("Necessário configurar a NFE antes de utilizar essa função.");
    const QString kConfirmaE = kConfirmaEntrada.left(kConfirmaEntrada.indexOf(s(" [")));
    const QString kConfirmaD = kConfirmaDevolucao.left(kConfirmaDevolucao.indexOf(s(" [")));
    const struct {
        bool bDevolucao;
        bool bSemLinhas; // else the settings lack the certificate
        QStringList textos;
        int iConfig;
    } casos[] = {
        {false, true, {s("Nenhum ITEM na ENTRADA selecionada. Para gerar um NF-e é necessário possuir pelo menos 1(um) ítem na ENTRADA.")}, 0},
        {true, true, {s("É necessário ao menos um produto na devolução selecionada para gerar uma NF-E.")}, 0},
        {false, false, {kConfirmaE, kNaoConfigurada}, 1},
        {true, false, {kConfirmaD, kNaoConfigurada}, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.bDevolucao) + std::to_string(caso.bSemLinhas));
        iConfig = 0;
        if (caso.bSemLinhas) {
            b.Sql(s("DELETE FROM TAB_ITE_NF"));
            b.Sql(s("DELETE FROM TAB_ITE_DEV"));
        } else {
            b.Sql(s("UPDATE TAB_NFE_CFG SET CM_CERT_SEL = '  '"));
        }
        QPushButton* btn = caso.bDevolucao ? botaoDevolucoes() : botaoEntradas();
        ASSERT_TRUE(btn);
        clica(btn, {true});
        EXPECT_EQ(b.msg.Textos(), caso.textos);
        EXPECT_EQ(iConfig, caso.iConfig);
        EXPECT_TRUE(mostradas.isEmpty());
        EXPECT_EQ(documentos(), 0);
        if (caso.bSemLinhas) {
            LinhaEntrada(*b.dm, 1, kEntradaPrep, {kProdutoEstoque, s("DF-1"), 2, 45});
            LinhaDevolucao(*b.dm, 1, kDevolucaoPrep, kProdutoEstoque, s("DF-1"), 1, 45);
        } else {
            b.Sql(s("UPDATE TAB_NFE_CFG SET CM_CERT_SEL = 'CERTIFICADO TESTE'"));
        }
    }
}
