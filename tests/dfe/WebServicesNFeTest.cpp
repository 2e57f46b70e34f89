// The component's web-service set: one operation object per service for the component's whole
// life, and the number-range voiding's CNPJ check before anything is sent.
#include "ServicoNFeTeste.h"

#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"

#include <gtest/gtest.h>

using zvConversaoNFe::TLayOut;
using zvConversaoNFe::TStatusZvNFe;

class WebServicesNFe : public TServicoNFeTeste {};

TEST_F(WebServicesNFe, EachOperationIsOneObjectOfItsLayoutKeptByTheComponent)
{
    TWebServices& ws = nfe->WebServices();
    EXPECT_EQ(&ws.ZvNFe(), nfe.get());
    EXPECT_EQ(&ws.Enviar(), &nfe->WebServices().Enviar());
    const struct {
        TNFeWebService* op;
        TLayOut layout;
        const char* arqEnv;
        const char* arqResp;
    } casos[] = {
        {&ws.StatusServico(), TLayOut::LayNfeStatusServico, "ped-sta", "sta"},
        {&ws.Enviar(), TLayOut::LayNfeRecepcao, "env-lot", "rec"},
        {&ws.Retorno(), TLayOut::LayNfeRetRecepcao, "ped-rec", "pro-rec"},
        {&ws.Recibo(), TLayOut::LayNfeRetRecepcao, "ped-rec", "pro-rec"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.op->NomeClasse().toStdString());
        EXPECT_EQ(c.op->Layout(), c.layout);
        EXPECT_EQ(c.op->ArqEnv, QLatin1String(c.arqEnv));
        EXPECT_EQ(c.op->ArqResp, QLatin1String(c.arqResp));
        EXPECT_EQ(&c.op->ZvNFe(), nfe.get());
    }
}

TEST_F(WebServicesNFe, VoidingTakesTheCnpjDigitsAndRefusesAWrongOneBeforeSending)
{
    TWebServices& ws = nfe->WebServices();
    const struct {
        const char* cnpj;
        const char* erro; // null: accepted
    } casos[] = {
        {"11.222.333/0001-82", "CNPJ: 11222333000182, inválido."},
        {"", "CNPJ: , inválido."},
        {"11.222.333/0001-81", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cnpj);
        const QString erro = Erro([&] {
            ws.Inutiliza(QString::fromLatin1(c.cnpj), QStringLiteral("Numeração pulada por falha do sistema"), 26, 55, 1,
                         10, 12);
        });
        if (c.erro) {
            EXPECT_EQ(erro, QString::fromUtf8(c.erro));
            EXPECT_TRUE(ws.Inutilizacao().CNPJ.isEmpty());
        } else {
            EXPECT_EQ(ws.Inutilizacao().CNPJ, QStringLiteral("11222333000181"));
            EXPECT_EQ(ws.Inutilizacao().NumeroInicial, 10);
            EXPECT_EQ(ws.Inutilizacao().NumeroFinal, 12);
            EXPECT_EQ(ws.Inutilizacao().Modelo, 55);
        }
    }
}
