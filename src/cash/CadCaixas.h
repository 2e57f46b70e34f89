#pragma once
// The register list of the cash registers ("CADASTRO DE CAIXAS"): a description that is never
// blank nor another register's (the database holds the rule too: UNQ_CAD_CXA_DES), who may open
// the register (-1 anyone), and the grid menu's forced close, deactivation and reactivation. The
// open status and the activity are shown, never written by a save: the opening and closing
// windows of other stations change them while the list is open. The automatic register is never
// listed; "Ocultar caixas inativos" leaves the inactive ones out.
#include "ui/Cadastro.h"

#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

class TCadCaixas {
public:
    explicit TCadCaixas(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // "Ocultar caixas inativos": the rows read again with or without the inactive ones.
    void OcultaInativos(bool bOcultar);
    bool OcultandoInativos() const { return m_ocultar; }

    // The choices of "Pode ser aberto por": -1 "TODOS", then every user by login.
    QList<QPair<int, QString>> Usuarios();

    // Which grid menu entries the current row enables (none without a stored row).
    struct TMenu {
        bool bFechar = false;   // "Fechar caixa(Forçado)": an open register
        bool bInativo = false;  // "Marcar como inativo": an active, closed register
        bool bReativar = false; // "Reativar": an inactive, closed register
    };
    TMenu Menu() const;

    // "Fechar caixa(Forçado)": the notice of a closed register or the confirmation; the
    // register's current day (0 when it has none) for the closing window once confirmed, -1 when
    // nothing is to be opened.
    int FecharForcado();
    // "Marcar como inativo" and "Reativar", each with its question; one conditional update that
    // holds only while the register is closed and in the expected activity. True when changed.
    bool MarcarInativo();
    bool Reativar();

private:
    bool mudaAtividade(const QString& sDe, const QString& sPara);
    TDMPrincipal& m_p;
    TCadastro m_cad;
    bool m_ocultar = true;
};
