// A row of the installation's Calendario.csv the program cannot use is told by the window whose
// document reads that rule, as it opens (once, naming the file, the line and the reason), and by
// no window whose document does not read it.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCe.h"
#include "fiscal/nfse/FrmCfgNFSeZv.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "support/Ambiente.h"
#include "support/CalendarioTeste.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kAvisoCalendario = s("O calendário tem linhas que");

struct TJanelaCaso {
    const char* nome;
    std::function<std::unique_ptr<QDialog>(TDMPrincipal&)> abre;
};

const TJanelaCaso kJanelas[] = {
    {"NF-e", [](TDMPrincipal& p) { return std::unique_ptr<QDialog>(new TFrmNovoPrepNFE(p)); }},
    {"NFC-e", [](TDMPrincipal& p) { return std::unique_ptr<QDialog>(new TFrmPrepNFCe(p)); }},
    {"NFS-e preparação", [](TDMPrincipal& p) { return std::unique_ptr<QDialog>(new TFrmPrepNFSeZv(p)); }},
    {"NFS-e configurações", [](TDMPrincipal& p) { return std::unique_ptr<QDialog>(new TFrmCfgNFSeZv(p)); }},
};

struct TLinhaCaso {
    const char* linha; // a row of Calendario.csv with a value its rule cannot take
    bool bNFe, bNFCe, bNFSe; // the windows that must tell it
};

const TLinhaCaso kLinhas[] = {
    {"ipi.zero;*;2027-01-01;;;talvez;contador", true, false, false},
    {"ibscbs.grupo.escrito;NFe;2027-01-01;;;talvez;contador", true, true, false},
    {"nfe.cest;NFe;2027-01-01;;;talvez;contador", true, false, false},
    {"nfce.destinatario.cnpj.uf;NFCe;2027-01-01;;;talvez;contador", false, true, false},
    {"nfse.nacional.ibscbs.regular;NFSe;2027-01-01;;;talvez;contador", false, false, true},
    {"sped.efd.leiaute;SPED;2027-01-01;;;21x;contador", false, false, false},
};

TEST(CalendarioNasJanelas, EachWindowTellsTheUnusableRowsOfItsOwnRulesOnce)
{
    for (const TLinhaCaso& c : kLinhas) {
        for (int j = 0; j < 4; ++j) {
            const TJanelaCaso& jan = kJanelas[j];
            SCOPED_TRACE(std::string(jan.nome) + " / " + c.linha);
            TTesteBanco b;
            FixturaNFe::Base(*b.dm);
            CalendarioTeste::Acrescenta(b.inst, {}, QByteArray(c.linha) + '\n');
            b.msg.ditas.clear();
            auto w = jan.abre(*b.dm);
            QStringList ditos;
            for (const auto& d : b.msg.ditas)
                if (d.texto.startsWith(kAvisoCalendario))
                    ditos << d.texto;
            const bool bDeve = j == 0 ? c.bNFe : j == 1 ? c.bNFCe : c.bNFSe;
            ASSERT_EQ(ditos.size(), bDeve ? 1 : 0) << ditos.join(QLatin1Char('\n')).toStdString();
            if (bDeve) {
                // The file and its line (the header is line 1) and the value refused are named.
                EXPECT_TRUE(ditos[0].contains(s("Calendario.csv"))) << ditos[0].toStdString();
                EXPECT_TRUE(ditos[0].contains(s("linha 2"))) << ditos[0].toStdString();
                EXPECT_TRUE(ditos[0].contains(QString::fromLatin1(c.linha).section(QLatin1Char(';'), 0, 0)))
                    << ditos[0].toStdString();
            }
        }
    }
}

} // namespace
