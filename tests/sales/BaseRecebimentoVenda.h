#pragma once
// What the receiving and status tests of the counter sale lay out: customer 7, product 1 with 10
// on hand, and sale 5 (number 41, customer 7, seller 3, total 110) holding one reserved line of 2
// of product 1; the sale as a window would show it (TVendaNaJanela), recording what was asked of
// the window; the windows of the cash and receiving standing in, each recording its class and
// properties, unless a test lets the real one open.
#include "core/Utf8.h"
#include "sales/VendaNaJanela.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace BaseRecebimentoVenda {

// The stand-in window: it records its class and properties once shown, does what the test gave
// for its class, or closes with Cancel.
class TJanelasVenda {
public:
    explicit TJanelasVenda(std::initializer_list<const char*> classes)
    {
        for (const char* classe : classes)
            m_registros.push_back(std::make_unique<Janelas::TRegistro>(
                QString::fromLatin1(classe), [this, classe](TDMPrincipal&, QWidget* pai) -> QDialog* {
                    auto* d = new QDialog(pai);
                    QTimer::singleShot(0, d, [this, d, classe] {
                        QVariantMap p;
                        for (const QByteArray& nome : d->dynamicPropertyNames())
                            p.insert(QString::fromLatin1(nome), d->property(nome.constData()));
                        sAberta = QString::fromLatin1(classe);
                        abertas << sAberta;
                        props = p;
                        if (acoes.contains(sAberta))
                            acoes.value(sAberta)(d);
                        else
                            d->reject();
                    });
                    return d;
                }));
    }
    QString sAberta;
    QStringList abertas;
    QVariantMap props;
    QHash<QString, std::function<void(QDialog*)>> acoes;

private:
    std::vector<std::unique_ptr<Janelas::TRegistro>> m_registros;
};

// Closes the cash screen once the invoice form it opened is gone (the windows of the cash road
// driven for real).
template <class TCaixa, class TFatura>
void FechaCaixaDepoisDaFatura()
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t] {
        TCaixa* caixa = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFatura*>(w) && w->isVisible())
                return;
            if (auto* c = qobject_cast<TCaixa*>(w); c && c->isVisible())
                caixa = c;
        }
        if (!caixa)
            return;
        t->stop();
        t->deleteLater();
        caixa->reject();
    });
    t->start();
}

// Clicks the button and, in the menu it pops up, the item named sItem; the menu's name in *sMenu.
inline void NoMenu(QPushButton* botao, const char* sItem, QString* sMenu)
{
    QTimer::singleShot(0, [sItem, sMenu] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(m, nullptr);
        *sMenu = m->objectName();
        for (QAction* a : m->actions())
            if (a->objectName() == QString::fromLatin1(sItem))
                a->trigger();
        m->close();
    });
    botao->click();
}

class TBaseVenda : public ::testing::Test {
protected:
    TTesteBanco b;
    int iCodVnd = 5;
    // What the actions asked of the window.
    bool bPendente = false;
    int iReleituras = 0, iSalvas = 0, iCancelaEmAndamento = 0, iFocaVendedor = 0;

    TVendaNaJanela Janela()
    {
        TVendaNaJanela j;
        j.Codigo = [this] { return iCodVnd; };
        j.Pendente = [this] { return bPendente; };
        j.Salva = [this] {
            ++iSalvas;
            bPendente = false;
            return true;
        };
        j.CancelaEmAndamento = [this] { ++iCancelaEmAndamento; };
        j.Rele = [this] { ++iReleituras; };
        j.FocaVendedor = [this] { ++iFocaVendedor; };
        return j;
    }

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP) VALUES (1, 'OLEO', 'AT', 10, 0, 10, 0, 10)"));
        Venda(5, 41, s("EM ABERTO"), 110);
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_ITE, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_TIP) VALUES (1, 5, '001', 1, 'OLEO', 2, 55, 110, 'RS')"));
    }

    // A numbered sale of customer 7 and seller 3 (number null: a sale in progress).
    void Venda(int iCod, const QVariant& numero, const QString& status, double total)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
                "CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND) VALUES (?, ?, 'VENDA', ?, 7, 'JOSE DA SILVA', "
                "3, ?, 0, 0, 0, CURRENT_TIMESTAMP)"),
              {iCod, numero, status, total});
    }
    void Modo(const char* envCaixa, const char* btnVnd = "QUESTIONAR")
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = ?, CM_BTN_VND = ?"), {s(envCaixa), s(btnVnd)});
    }
    QString Status(int iCod = 5)
    {
        return b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCod}).toString().trimmed();
    }
    // Kind of the sale's line and the product's reserved and available quantities.
    QString Estoque()
    {
        const QVariantMap l = b.Linha(s("SELECT I.CM_TIP, P.CM_QTD_EST, P.CM_QTD_RSV, P.CM_QTD_DSP FROM TAB_ITE_VND I "
                                        "JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST WHERE I.CM_COD_ITE_VND = 1"));
        return l.value(s("CM_TIP")).toString() + s("|") + QString::number(l.value(s("CM_QTD_EST")).toDouble()) + s("|") +
               QString::number(l.value(s("CM_QTD_RSV")).toDouble()) + s("|") + QString::number(l.value(s("CM_QTD_DSP")).toDouble());
    }
    // The automatic register 60 with today's day 61.
    void CaixaAutomatico()
    {
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                "VALUES (60, 'AUTOMATICO', 'A', 'A', 'N')"));
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_CXA_AUTO = 60"));
        b.dm->iCodCxaAuto = 60;
    }
    // An invoice 90 of kind sTipo holding the sale, with one payment of dPago in cash when above 0.
    void Fatura(const char* sTipo, double dPago, const char* sStatus = "EM")
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (90, 12, 7, CURRENT_DATE, ?, ?, 110, 0, 0, 110)"),
              {s(sStatus), s(sTipo)});
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                "CM_VALOR_DOC, CM_CART_ERA) VALUES (91, 90, 'VENDA', -1, 5, 110, 'N')"));
        if (dPago > 0)
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, "
                    "CM_BAX_PGT, CM_PRO_CES) VALUES (92, 90, 7, 'DIN', ?, CURRENT_TIMESTAMP, 'S', 'S')"),
                  {dPago});
    }
    // Right iTela refused to the user signed in; anyone else's identification is cancelled.
    void SemDireito(int iTela)
    {
        b.Sql(s("DELETE FROM TAB_CAD_PER"));
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {iTela});
        b.dm->iCodLogado = 5;
        b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
        b.msg.pedidosID.clear();
    }
    // The log lines of kind sTipo ("OS" the sale's own, "GERAL"), oldest first.
    QStringList Logs(const char* sTipo = "OS")
    {
        QSqlQuery q(b.dm->DBLOG());
        q.prepare(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = ? ORDER BY CM_COD_LOG"));
        q.addBindValue(s(sTipo));
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next())
            r << q.value(0).toString().trimmed();
        return r;
    }
};

} // namespace BaseRecebimentoVenda
