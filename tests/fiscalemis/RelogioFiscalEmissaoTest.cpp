// The fiscal clock over a real database and the loopback authority: a new NF-e and a voiding the
// authority stamps (in its -03:00) at the same moment have one date, the shop's, whatever zone
// the computer runs in, so the books put them in one month.
#include "database/Sql.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"
#include "support/CalendarioTeste.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "support/FixturaEmissao.h"
#include "support/FusoDoProcesso.h"

#include <gtest/gtest.h>

namespace {

class RelogioFiscalEmissao : public TEmissaoNFeTeste {
protected:
    // The voiding asked in a state that still answers it.
    RelogioFiscalEmissao() { CalendarioTeste::InutilizacaoAtende(banco.inst); }
};

struct TDatasDoMomento {
    QDate loja;       // São Paulo's date, found apart from the program
    QDate documento;  // the new NF-e's emission date
    QTime hora;       // and time
    QDate inutilizacao;
    QDate hoje;       // the program's fiscal today
    bool bOutroDia = false; // the computer's own date is another
};

} // namespace

TEST_F(RelogioFiscalEmissao, ADocumentAndAVoidingOfOneMomentHaveTheShopsDateInEveryZone)
{
    TFrmNovoModuloNFE& modulo = Modulo();
    ASSERT_EQ(RelogioFiscal::UFEmpresa(banco.dm->DBAUTO()), QStringLiteral("SP"));
    int numero = 20;
    bool bAlgumOutroDia = false;
    for (const char* zona : kFusosDeTeste) {
        TFusoDoProcesso fuso(zona);
        const auto mede = [&] {
            TDatasDoMomento d;
            d.loja = HojeEmSaoPaulo();
            d.bOutroDia = QDate::currentDate() != d.loja;
            TPrepNFe prep(*banco.dm);
            prep.CarregaEmpresa();
            const TRegistroNFe& cab = prep.NovoCabecalho();
            d.documento = cab.Valor(QStringLiteral("CM_DAT_EMI")).toDate();
            d.hora = cab.Valor(QStringLiteral("CM_NOVO_HORA_EMI")).toTime();
            TInutilizacaoNFe inut(*banco.dm, banco.msg, false);
            inut.pModulo = &modulo;
            TFaixaInutilizacaoNFe f{QStringLiteral("55"), QStringLiteral("001"), QString::number(d.loja.year() % 100),
                                    QString::number(numero), QString::number(numero + 1),
                                    QStringLiteral("Numeracao pulada por falha do sistema")};
            numero += 2;
            if (!inut.Inutiliza(f))
                return d;
            d.inutilizacao = Sql::Primeiro(banco.dm->DBAUTO(), QStringLiteral("SELECT CM_DAT_PRT FROM TAB_INUT_NFE WHERE CM_COD_INUT = ?"),
                                           {inut.iCodInut}).toDate();
            d.hoje = RelogioFiscal::Hoje(*banco.dm);
            return d;
        };
        TDatasDoMomento d = mede();
        // The shop's midnight passing during the case: once more, on one side of it.
        if (HojeEmSaoPaulo() != d.loja)
            d = mede();
        bAlgumOutroDia = bAlgumOutroDia || d.bOutroDia;
        EXPECT_EQ(d.documento, d.loja) << zona;
        EXPECT_EQ(d.inutilizacao, d.loja) << zona;
        EXPECT_EQ(d.hoje, d.loja) << zona;
        // The time is the shop's too: within the hour of São Paulo's, never the computer's zone's.
        const QDateTime loja = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
        const QDateTime doc(d.documento, d.hora);
        EXPECT_LE(std::abs(doc.secsTo(QDateTime(loja.date(), loja.time()))), 3600) << zona;
    }
    // The zones tried include one whose own date is not the shop's at this hour.
    EXPECT_TRUE(bAlgumOutroDia);
}
