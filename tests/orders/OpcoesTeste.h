#pragma once
// What the tests of the order's and the budget's print options windows share: a database, a
// folder for the files the window writes, the window opened on its row as a user would, and
// that row's columns read back.
#include "BaseOs.h"

#include "support/Janela.h"

#include <QTemporaryDir>

#include <memory>

namespace BaseOs {

template <class TJanela>
class TTesteOpcoes : public ::testing::Test {
protected:
    TTesteOpcoes(const QString& sClasse, int iCodOS, const Janelas::Propriedades& propriedades)
        : m_classe(sClasse), m_codOS(iCodOS), m_propriedades(propriedades)
    {
    }

    TTesteBanco b;
    QTemporaryDir pasta;
    std::unique_ptr<QDialog> janela;

    TJanela* abre()
    {
        janela.reset();
        return MostraJanela<TJanela>(janela, m_classe, *b.dm, nullptr, m_propriedades);
    }
    void fecha()
    {
        janela->reject();
        janela.reset();
    }
    QVariant coluna(const char* c) { return b.Valor(s("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?").arg(s(c)), {m_codOS}); }

private:
    QString m_classe;
    int m_codOS;
    Janelas::Propriedades m_propriedades;
};

} // namespace BaseOs
