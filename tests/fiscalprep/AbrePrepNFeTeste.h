#pragma once
// The NF-e window made, opened on a document and shown as the source windows do it; null (a test
// failure) when it cannot be made or its creation refused to open.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/Janelas.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

inline TFrmNovoPrepNFE* AbrePrepNFe(std::unique_ptr<QDialog>& janela, TDMPrincipal& dm, int iCodDanfe)
{
    janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), dm, nullptr);
    auto* w = qobject_cast<TFrmNovoPrepNFE*>(janela.get());
    IJanelaPrepNFe* j = JanelaPrepNFe(janela.get());
    EXPECT_TRUE(w && j);
    if (!w || !j)
        return nullptr;
    EXPECT_FALSE(j->ProblemaIni());
    j->AbreDocumento(iCodDanfe);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// A saved NF-e header of the customer, an internal operation, without lines; its key (0 when the
// header was refused).
inline int CabecalhoNFe(TDMPrincipal& dm, int iCodCli)
{
    TPrepNFe prep(dm);
    TRegistroNFe& cab = prep.NovoCabecalho();
    cab.Define(s("CM_COD_CLI"), iCodCli);
    cab.Define(s("CM_DES_TINO"), 1);
    EXPECT_TRUE(prep.GravaCabecalho());
    return prep.iCodDanfeCriada;
}
