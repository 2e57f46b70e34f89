#pragma once
// What the "FISCAL" tab of the services register does with the service shown (TCadSv): the
// standard flags of PIS, PIS-ST, COFINS and COFINS-ST, the summary and removal of the service's
// own rows of those taxes (TPisCofinsSV), the guards before their dialogs, the service list of the
// federal law (TAB_LC_SV), and the bulk actions over every service: each asks and checks here and
// answers the job of the data-repair window TFrmManut (its flag and parameters as the window's
// properties), which the tab runs; Concluido then reopens the service. A cancelled question or
// input changes nothing.
#include "context/Janelas.h"

#include <QList>
#include <QString>

#include <functional>

class TCadSv;
class TDMPrincipal;
struct TDefPisCofins;

enum class TImpostoSV { PIS, PISST, COFINS, COFINSST };

// The first row of a service's own setting of one tax, as the tab shows it.
struct TResumoPisCofinsSV {
    bool bExiste = false;
    QString sSituacao; // CM_COD_SITU
    QString sTipo;     // "Percentual" or "Valor"
    QString sAliquota; // the rate of that way, "#0.00"
};

// A row of TAB_LC_SV.
struct TItemLcSv {
    QString sCodigo;
    QString sDescricao;
};

class TFiscalSv {
public:
    TFiscalSv(TDMPrincipal& principal, TCadSv& servico);

    // The register's PedeSalvar (unset: nothing pending counts as saved).
    std::function<bool()> PedeSalvar;
    // An input box with its caption, prompt and starting text: true with the text typed, false
    // when cancelled. The tab sets it to a dialog; a test answers directly.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> Informe;

    static QString ColunaPadrao(TImpostoSV imposto); // CM_PIS_PDR ...
    static const TDefPisCofins& DialogoPadrao(TImpostoSV imposto);
    static const TDefPisCofins& DialogoServico(TImpostoSV imposto);

    TResumoPisCofinsSV Resumo(TImpostoSV imposto) const;
    QList<TItemLcSv> ListaServicos() const;

    // "Usar ... padrão" clicked, the box now bMarcado: the flag "S" or "N", saved with the
    // service. False (after the notice) without a service.
    bool MarcaPadrao(TImpostoSV imposto, bool bMarcado);
    // Before a standard dialog: the save-first guard.
    bool AntesDoPadrao();
    // Before the service's own dialog ("Definir/Alterar"): the guards, and the notice that a
    // service marked for the standard does not use its own row.
    bool AntesDeDefinir(TImpostoSV imposto);
    // "Excluir" of the service's own row: asked, then its first row deleted.
    bool Exclui(TImpostoSV imposto);

    // The bulk actions: true with the job to run in `job`.
    bool Marca(TImpostoSV imposto, bool bDesmarca, Janelas::Propriedades& job);
    bool ISSQN(Janelas::Propriedades& job);
    bool TributosAproximados(Janelas::Propriedades& job);
    bool CFOPPadrao(Janelas::Propriedades& job);
    // After a job ran: the service read again and "Processo concluído.".
    void Concluido(bool bFeito = true);

private:
    bool semServico(const QString& sAviso);
    bool semServico();
    bool inativo();
    bool salvaAntes();
    bool informe(const QString& sTitulo, const QString& sPrompt, QString& sTexto);

    TDMPrincipal& m_p;
    TCadSv& m_sv;
};
