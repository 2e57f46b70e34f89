#pragma once
// A customer's further billing address (TAB_END_CLI_CBR): one row edited through the register
// frame, its postal-code lookup and municipality choice. No field is mandatory.
#include "ui/Cadastro.h"

#include "context/Enderecos.h"

#include <QStringList>

#include <functional>

class TDMPrincipal;

class TEndCobr {
public:
    explicit TEndCobr(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // The street types offered by "Tipo" and the states of "UF", in the system's order.
    static const QStringList& TiposLogradouro();
    static const QStringList& UFs();

    // The address iCodEnd of the customer in edit, or a new one when iCodEnd is 0 or less (or
    // no longer there).
    void Abre(int iCodCli, int iCodEnd);
    QString NomeCliente();

    // The postal-code lookup over the row, as the magnifier, Enter in the CEP field and Alt+C run it.
    enum class TResultadoCEP { SemCEP, Desistiu, NaoLocalizado, Localizado };
    TResultadoCEP PesquisaCEP();
    // How the code is looked up: TDMPrincipal::PesquisaCEP, which answers the address found;
    // replaceable for a demonstration without the services.
    std::function<std::optional<TEnderecoCEP>(const QString& sCEP)> Pesquisa;

    // The municipality the picker chose.
    void AplicaMunicipio(const TMunicipio& municipio);

    bool Salva() { return m_cad.Salva(); }

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
    int m_iCodCli = -1;
};
