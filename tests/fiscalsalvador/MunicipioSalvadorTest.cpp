// The place of service on "PREPARAR NFS-e SALVADOR": shown by its name, stored by its IBGE code,
// changed through the picker, the company or the taker.
#include "FixturaSalvador.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "fiscal/nfse/SalvadorFrm.h"
#include "support/FixturaNFe.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

class MunicipioSalvador : public TFixturaSalvador {
protected:
    QString escolhido; // the IBGE code the picker answers; empty: the picker is cancelled
    std::unique_ptr<Janelas::TRegistro> seletor;
    MunicipioSalvador()
    {
        seletor = std::make_unique<Janelas::TRegistro>(s("TFrmSelMunicipio"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [this, d] {
                if (escolhido.isEmpty()) {
                    d->reject();
                    return;
                }
                d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{QStringLiteral("BA"), escolhido, QString()}));
                d->accept();
            });
            return d;
        });
    }
    // The codes any line of the window shows.
    static QStringList codigosNaTela(const TFrmPrepNFSeSalvador& w)
    {
        QStringList r;
        for (const QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->text().trimmed() == s("2927408") || e->text().trimmed() == s("3550308"))
                r << e->objectName();
        return r;
    }
    QString gravado(const TFrmPrepNFSeSalvador& w)
    {
        return Rps(w.Prep->CodRps()).value(s("CM_COD_MUN")).toString().trimmed();
    }
};

} // namespace

TEST_F(MunicipioSalvador, OLocalDoServicoAparecePeloNomeEGuardaOCodigo)
{
    TFrmPrepNFSeSalvador w(*banco.dm, nullptr, &caixas);
    w.iCodOs = kOrdemSalvador;
    w.iCodCli = FixturaNFe::kClienteOrdem;
    w.iTotSv = 10000;
    w.iTotDesc = 1000;
    w.show();
    QCoreApplication::processEvents();
    ASSERT_NE(w.EdtMunicipio, nullptr);
    EXPECT_EQ(w.EdtMunicipio->text(), s("Salvador"));
    EXPECT_TRUE(w.EdtMunicipio->isReadOnly());
    EXPECT_EQ(codigosNaTela(w), QStringList());
    w.BtnSalvar->click();
    ASSERT_GT(w.Prep->CodRps(), 0);
    EXPECT_EQ(gravado(w), s("2927408"));

    // The picker: a cancel changes nothing; a choice is shown by its name, kept on "Salvar".
    w.BtnMunicipio->click();
    EXPECT_EQ(w.EdtMunicipio->text(), s("Salvador"));
    EXPECT_FALSE(w.Prep->Editando());
    escolhido = s("3550308");
    w.BtnMunicipio->click();
    EXPECT_EQ(w.EdtMunicipio->text(), s("São Paulo"));
    EXPECT_EQ(codigosNaTela(w), QStringList());
    EXPECT_EQ(gravado(w), s("2927408")); // not saved yet
    w.BtnSalvar->click();
    EXPECT_EQ(gravado(w), s("3550308"));

    // "Emitente" takes the company's city and saves it; "Destinatário" the customer's, and a
    // customer with no city leaves the RPS's as it was.
    w.BtnEmitente->click();
    EXPECT_EQ(w.EdtMunicipio->text(), s("Salvador"));
    EXPECT_EQ(gravado(w), s("2927408"));
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_COD_MUN = '3550308' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    w.BtnDestinatario->click();
    EXPECT_EQ(w.EdtMunicipio->text(), s("São Paulo"));
    EXPECT_EQ(gravado(w), s("3550308"));
    w.BtnEmitente->click();
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_COD_MUN = NULL WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    w.BtnDestinatario->click();
    EXPECT_EQ(w.EdtMunicipio->text(), s("Salvador"));
    EXPECT_EQ(gravado(w), s("2927408"));

    // A code the table does not know has no name to show.
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_COD_MUN = '9999999' WHERE CM_COD_RPS_SALVADOR = ?"), {w.Prep->CodRps()});
    w.Prep->Carrega(w.Prep->CodRps());
    w.Mostra();
    EXPECT_EQ(w.EdtMunicipio->text(), QString());
    EXPECT_EQ(w.Prep->Texto(s("CM_COD_MUN")).trimmed(), s("9999999"));
}
