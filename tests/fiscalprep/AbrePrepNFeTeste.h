#pragma once
// The NF-e window made, opened on a document and shown as the source windows do it; null (a test
// failure) when it cannot be made or its creation refused to open.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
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
