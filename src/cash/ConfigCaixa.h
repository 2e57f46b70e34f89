#pragma once
// The cash print configuration of this PC (TFrmConfigCaixa's logic): which configuration is in
// force (the PC's own rows or the shared "PADRÃO" ones), the switch between them, the values set
// on every document at once, the NFC-e and SAT CF-e choices and the checks before a document row
// is saved. The rows themselves are edited by a TCadastro over TAB_CTR_IMP_CAIXA (CadastroLinhas).
#include "ui/DelegadosGrade.h"

#include <QList>
#include <QString>

#include <memory>

class TCadastro;
class TDMPrincipal;

class TConfigCaixa {
public:
    explicit TConfigCaixa(TDMPrincipal& principal);
    ~TConfigCaixa();

    // VerificaConfig: this PC's row (made, using "PADRÃO", when missing) and the configuration in
    // force; then VerificaImpressoes: a row for every document kind in it. One unit of work.
    void Verifica();
    int CodCfg() const { return m_cfg; }     // the configuration in force
    int CodPC() const { return m_pc; }       // this PC's row
    bool UsaPadrao() const { return m_padrao; }
    // "IMPRESSÕES DO CAIXA (DESSE COMPUTADOR)" or "IMPRESSÕES DO CAIXA (PADRÃO)".
    QString TituloGrupo() const;

    // The radio buttons "Padrão" (true) and "Desse computador": this PC's CM_USA_PDR, then the
    // rows of the configuration now in force (a PC's own rows are made at its first switch).
    void DefinePadrao(bool bPadrao);

    // "Definir todas com...": one value on every document row of the configuration in force.
    void DefineTodasOpcao(const QString& sOpcao);
    void DefineTodosModelo(const QString& sModelo);

    // The NFC-e and SAT CF-e choices of the configuration in force.
    QString ImpNFCe() const;
    QString ImpSAT() const;
    void DefineNFCe(const QString& sOpcao);
    void DefineSAT(const QString& sOpcao);

    // The document rows of the configuration in force, for the grid (reopened by Abre()).
    TCadastro& CadastroLinhas() { return *m_linhas; }
    void Abre();

    // The refusal of a document row before its save, empty when it may be saved.
    static QString VerificaLinha(const QString& sModelo, int iCfgExt, int iCopias);

    // The lists of the grid: options, models, document names, the named Bematech configurations
    // headed by -1 "NÃO SELECIONADA".
    static QList<TItemEscolha> Opcoes();
    static QList<TItemEscolha> Modelos();
    QList<TItemEscolha> Impressoes() const;
    QList<TItemEscolha> ConfigsBematech() const;

private:
    void defineColunaPC(const char* sColuna, const QString& sValor);

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_linhas;
    int m_cfg = -1;
    int m_pc = -1;
    bool m_padrao = true;
};
