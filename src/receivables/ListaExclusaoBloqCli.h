#pragma once
// The customers never blocked for their balance: those whose CM_BLOQ_SALDO is "N". Adding writes
// "N", removing "S". Each change is one statement that takes the row only when it still needs
// the change, so two stations adding the same customer tell the second one it is already there.
#include <QList>
#include <QString>

class TDMPrincipal;

class TListaExclusaoBloqCli {
public:
    explicit TListaExclusaoBloqCli(TDMPrincipal& principal) : m_p(principal) {}

    struct TCliente {
        int iCodCli = 0;
        QString sRazaoSocial;
        QString sFantasia;
    };
    // Every customer on the list, by company name.
    QList<TCliente> Lista();

    // "Código:" confirmed by Enter: the notice tells what happened; true when added.
    bool AdicionaPorCodigo(const QString& sTexto);
    // A customer chosen in the customer search.
    bool AdicionaPorBusca(int iCodCli);
    // After the question; false when the user said No or nothing was removed.
    bool Remove(int iCodCli);

private:
    enum class TResultado { Adicionado, JaNaLista, NaoExiste };
    TResultado adiciona(int iCodCli);
    void avisa(const QString& sTexto);

    TDMPrincipal& m_p;
};
